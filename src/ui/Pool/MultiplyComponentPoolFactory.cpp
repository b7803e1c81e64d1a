/*
 * Hands out components on recycled copies of templates and takes them back, keyed by the
 * component's exact run-time type. Get serves a parked copy, or builds one through GetInstance and
 * Carries, and records the object under its type. Release looks the object up in that record,
 * switches it off and queues it for reuse. A copy therefore moves between two maps, _pool while
 * parked and _instances while handed out. Dispose first gathers the handed-out copies back, then
 * destroys every queued one.
 */
#include "ui/Pool/MultiplyComponentPoolFactory.h"

#include <algorithm>

#include "core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "ui/Pool/IComponentPoolFactory.h"

namespace Game::UI::Pool {

void MultiplyComponentPoolFactory::Bind(Engine::FieldBinder& b) {
    b.Assets("templates", _templates);
    b.ObjectRef("content", _content);
    b.ObjectRef("poolStorage", _poolStorage);
}

void MultiplyComponentPoolFactory::SetTemplates(std::vector<std::shared_ptr<Engine::Template>> templates) {
    _templates = std::move(templates);
}

void MultiplyComponentPoolFactory::SetContent(Engine::SceneObject* content,
                                              Engine::SceneObject* poolStorage) {
    _content = content;
    _poolStorage = poolStorage;
}

Engine::Transform* MultiplyComponentPoolFactory::Content() const {
    return &(_content ? _content : &gameObject())->transform();
}

// Reads the component types off the template's root entry (following a root that is itself a template
// instance), so asking for a type never builds copies just to look at them.
bool MultiplyComponentPoolFactory::Carries(const Engine::Template& original, std::type_index type) const {
    const nlohmann::json* root = &original.root();
    // Keeps the loaded template alive while root points into its JSON.
    std::shared_ptr<Engine::Template> inner;
    // The limit of eight steps ends the walk even when templates refer to each other in a circle.
    for (int depth = 0; depth < 8 && root->contains("template"); ++depth) {
        const auto& ref = (*root)["template"];
        if (!ref.is_string()) return false;
        inner = Engine::Resources::Load<Engine::Template>(ref.get<std::string>());
        if (!inner) return false;
        root = &inner->root();
    }
    const auto it = root->find("components");
    if (it == root->end() || !it->is_array()) return false;
    for (const auto& entry : *it) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) continue;
        const auto* registered = Engine::ComponentRegistry::Find(entry["type"].get<std::string>());
        if (registered && registered->type == type) return true;
    }
    return false;
}

Engine::SceneObject* MultiplyComponentPoolFactory::GetInstance(std::type_index type) {
    for (const auto& original : _templates) {
        if (!original || !Carries(*original, type)) continue;
        try {
            return Engine::Instantiate(*original, gameObject().scene());
        } catch (const std::exception& e) {
            // A failed copy ends the search: later templates that carry the type are not tried.
            Game::Core::Log::Error("MultiplyComponentPoolFactory " + gameObject().Path() + ": " + e.what());
            return nullptr;
        }
    }
    return nullptr;
}

Engine::Component* MultiplyComponentPoolFactory::Get(std::type_index type, Engine::SceneObject* parent) {
    Queue& queue = GetPool(type);
    if (queue.empty()) {
        Engine::SceneObject* copy = GetInstance(type);
        if (!copy) return nullptr;
        queue.push_back(copy);
    }
    Engine::SceneObject* object = queue.front();
    Engine::Component* component = nullptr;
    // Compares exact types, so a component of a derived class does not match; if several match,
    // the last one wins.
    for (auto& c : object->components())
        if (std::type_index(typeid(*c)) == type) component = c.get();
    if (!component) return nullptr;  // left parked: it may still serve once the type is right
    queue.pop_front();
    Engine::SceneObject* target = parent ? parent : (_content ? _content : &gameObject());
    if (object->parent() != target) object->SetParent(target, false);
    GetInstances(type).push_back(object);
    // Activated last, when the object already has its final parent and is recorded as handed out.
    if (!object->activeSelf()) object->SetActive(true);
    return component;
}

void MultiplyComponentPoolFactory::Release(std::type_index type, Engine::Component* component) {
    if (!component) return;
    auto found = _instances.find(type);
    if (found == _instances.end()) return;
    Set& set = found->second;
    Engine::SceneObject* object = &component->gameObject();
    auto it = std::find(set.begin(), set.end(), object);
    // An object not recorded under this type, such as one already released, is ignored, so it
    // cannot be queued twice.
    if (it == set.end()) return;
    object->SetActive(false);
    if (_poolStorage) object->SetParent(_poolStorage, false);
    GetPool(type).push_back(object);
    set.erase(it);
}

// Takes the key from the run-time type, so a caller holding only a base pointer still reaches the
// right record.
void MultiplyComponentPoolFactory::ReleaseComponent(Engine::Component* component) {
    if (component) Release(std::type_index(typeid(*component)), component);
}

void MultiplyComponentPoolFactory::ReleaseAllInstances() {
    for (auto& [type, set] : _instances) {
        Queue& queue = GetPool(type);
        for (Engine::SceneObject* object : set) {
            object->SetActive(false);
            queue.push_back(object);
        }
    }
    // Dropping the type entries brings CountInstances back to 0; Release removes single objects
    // and leaves their type's entry in place.
    _instances.clear();
}

void MultiplyComponentPoolFactory::Dispose() {
    ReleaseAllInstances();
    for (auto& [type, queue] : _pool)
        for (Engine::SceneObject* object : queue) object->Destroy();
    _pool.clear();
}

}  // namespace Game::UI::Pool

SHELFMATCH_COMPONENT(Game::UI::Pool::MultiplyComponentPoolFactory);
