/*
 * Moves template copies between two lists: _pool for parked ones and _instances for those handed
 * out. Awake fills the pool, GetComponent checks a copy for the wanted type before TakeObject
 * hands it out, and the release methods deactivate copies and append them to _pool. The template
 * and parents must be set through Configure or Bind before Awake.
 */
#include "core/Pool/ComponentPoolFactory.h"

#include <algorithm>
#include <exception>

#include "core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

namespace Game::Core {

Engine::Component* FindComponentOfType(const Engine::SceneObject& object, const std::type_info& type) {
    // typeid of the dereferenced component gives its dynamic type, so a derived class does not
    // match.
    for (auto& c : object.components())
        if (typeid(*c) == type) return c.get();
    return nullptr;
}

void ComponentPoolFactory::Configure(std::shared_ptr<Engine::Template> original, int count,
                                     Engine::SceneObject* content, Engine::SceneObject* poolStorage) {
    _template = std::move(original);
    _count = count;
    _content = content;
    _poolStorage = poolStorage;
}

void ComponentPoolFactory::Bind(Engine::FieldBinder& b) {
    b.Asset("template", _template, true);
    b.Optional("count", _count);
    if (_count < 0) b.Fail("count", "must not be negative");
    b.ObjectRef("content", _content);
    b.ObjectRef("poolStorage", _poolStorage);
}

void ComponentPoolFactory::Awake() {
    if (!_instances.empty()) return;
    _pool.reserve(size_t(_count) + 8);
    _instances.reserve(size_t(_count) + 8);
    // Taking all copies before releasing any keeps _pool empty, so each take makes a new copy;
    // releasing inside the loop would reuse the first one. With _count 3 they get indices 0, 1 and
    // 2 and are parked in that order.
    for (int i = 0; i < _count; ++i) TakeObject(CountInstances());
    ReleaseAllInstances();
}

Engine::SceneObject* ComponentPoolFactory::ContentObject() const {
    return _content ? _content : &gameObject();
}

Engine::Transform* ComponentPoolFactory::Content() const {
    return &ContentObject()->transform();
}

Engine::SceneObject* ComponentPoolFactory::MakeCopy() {
    if (!_template) return nullptr;
    // A failed instantiation is logged and becomes nullptr, so callers have one failure to test
    // for.
    try {
        return Engine::Instantiate(*_template, gameObject().scene());
    } catch (const std::exception& e) {
        Game::Core::Log::Error("ComponentPoolFactory " + gameObject().Path() + ": " + e.what());
        return nullptr;
    }
}

Engine::SceneObject* ComponentPoolFactory::TakeObject(int sublingIndex) {
    bool isNew = false;
    if (_pool.empty()) {
        Engine::SceneObject* copy = MakeCopy();
        if (!copy) return nullptr;
        _pool.push_back(copy);
        isNew = true;
    }
    Engine::SceneObject* object = _pool.front();
    _pool.erase(_pool.begin());
    Engine::SceneObject* content = ContentObject();
    // A reused copy is still under the content unless its release moved it to a separate storage,
    // so other reused copies skip the reparenting.
    if (isNew || (_poolStorage && _poolStorage != content)) object->SetParent(content, false);
    _instances.push_back(object);
    if (!object->activeSelf()) object->SetActive(true);
    // A negative index leaves the copy at its current position among its siblings.
    if (sublingIndex >= 0 && object->SiblingIndex() != size_t(sublingIndex))
        object->SetSiblingIndex(size_t(sublingIndex));
    return object;
}

Engine::Component* ComponentPoolFactory::GetComponent(const std::type_info& type, int sublingIndex) {
    // A copy without the component stays parked rather than leaving the pool for good: look before taking.
    if (!_pool.empty()) {
        // Only the front copy is checked because it is the one TakeObject takes next.
        if (!FindComponentOfType(*_pool.front(), type)) return nullptr;
    } else {
        Engine::SceneObject* copy = MakeCopy();
        if (!copy) return nullptr;
        const bool usable = FindComponentOfType(*copy, type) != nullptr;
        // Parking the new copy puts it in the empty pool, so the TakeObject call below takes this
        // copy instead of making another.
        Park(copy);
        if (!usable) return nullptr;
    }
    Engine::SceneObject* object = TakeObject(sublingIndex);
    return object ? FindComponentOfType(*object, type) : nullptr;
}

void ComponentPoolFactory::Park(Engine::SceneObject* object) {
    object->SetActive(false);
    object->SetParent(_poolStorage ? _poolStorage : ContentObject(), false);
    _pool.push_back(object);
}

void ComponentPoolFactory::ReleaseComponent(Engine::Component* component) {
    if (!component) return;
    Engine::SceneObject* object = &component->gameObject();
    auto it = std::find(_instances.begin(), _instances.end(), object);
    if (it == _instances.end()) return;  // not ours, or already parked
    object->SetActive(false);
    if (_poolStorage) object->SetParent(_poolStorage, false);
    // Appending at the back while TakeObject takes from the front puts this copy behind those
    // already waiting.
    _pool.push_back(object);
    _instances.erase(it);
}

void ComponentPoolFactory::ReleaseAllInstances() {
    for (Engine::SceneObject* object : _instances) {
        object->SetActive(false);
        if (_poolStorage) object->SetParent(_poolStorage, false);
        _pool.push_back(object);
    }
    _instances.clear();
}

// With A and B handed out and C parked, the pool becomes A, B, C and A is taken next. Copies stay
// active and in place, so a following round of takes can reuse them as they are, and
// HideUnusedInstances then deactivates those left over.
void ComponentPoolFactory::PutInstancesToPool() {
    std::vector<Engine::SceneObject*> pool;
    pool.reserve(_instances.size() + _pool.size());
    for (Engine::SceneObject* object : _instances) pool.push_back(object);
    for (Engine::SceneObject* object : _pool)
        if (std::find(pool.begin(), pool.end(), object) == pool.end()) pool.push_back(object);
    _pool = std::move(pool);
    _instances.clear();
}

void ComponentPoolFactory::HideUnusedInstances() {
    for (Engine::SceneObject* object : _pool) object->SetActive(false);
}

void ComponentPoolFactory::Dispose() {
    // Releasing first gathers the handed-out copies into _pool, so the one loop below destroys
    // them too.
    ReleaseAllInstances();
    for (Engine::SceneObject* object : _pool) object->Destroy();
    _pool.clear();
}

}  // namespace Game::Core

SHELFMATCH_COMPONENT(Game::Core::ComponentPoolFactory);
