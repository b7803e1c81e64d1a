/*
 * Keeps objects in a vector in insertion order, beside a hash map from type key to vector
 * position. Installing and uninstalling go through Store and Erase, which change both containers
 * together so that the positions stay right. ApplyInstall and Dispose call out to stored objects,
 * which may change the context meanwhile, so both walk a copied list.
 */
#include "core/Context.h"

#include "core/Injector.h"

namespace Game::Core {

MissingKeyException::MissingKeyException(const TypeKey& type)
    : std::out_of_range("Context: nothing installed under type " + type.Name()), _type(type) {}

Context::Context() {
    _objects.reserve(100);
    _index.reserve(100);
    Store(ContextObject(this));
}

Context::Context(const Context& parent) : IDisposable(), _objects(parent._objects), _index(parent._index) {
    // The copied entry still points at the parent; storing again overwrites it in place with this
    // context.
    Store(ContextObject(this));
}

void Context::Install(const ContextObject* objects, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (!objects[i].pointer)
            throw std::invalid_argument("Context.Install: element " + std::to_string(i) + " is empty");
        Store(objects[i]);
    }
}

void Context::Store(const ContextObject& entry) {
    auto it = _index.find(entry.type);
    if (it != _index.end()) {
        _objects[it->second] = entry;
        return;
    }
    // The size before the push is the new element's position.
    _index.emplace(entry.type, _objects.size());
    _objects.push_back(entry);
}

void Context::Erase(const TypeKey& type) {
    auto it = _index.find(type);
    if (it == _index.end()) return;
    const size_t at = it->second;
    _index.erase(it);
    _objects.erase(_objects.begin() + at);
    // Entries behind the gap moved down by one: erasing position 1 of 4 turns positions 2 and 3
    // into 1 and 2.
    for (auto& [key, position] : _index)
        if (position > at) --position;
}

void Context::ApplyInstall() {
    Injector* injector = Get<Injector>();
    // Injection may install or uninstall; walk a snapshot of the current entries.
    const std::vector<ContextObject> snapshot = _objects;
    for (const auto& entry : snapshot) injector->Inject(entry);
}

void Context::Uninstall(std::initializer_list<ContextObject> objects) {
    for (const auto& o : objects)
        if (o.pointer) Erase(o.type);
}

void Context::UninstallByType(const TypeKey& type) {
    Erase(type);
}

void* Context::Get(const TypeKey& type) const {
    auto it = _index.find(type);
    if (it == _index.end()) throw MissingKeyException(type);
    return _objects[it->second].pointer;
}

void Context::FillLinks(std::vector<ContextObject>& links) const {
    links.insert(links.end(), _objects.begin(), _objects.end());
}

void Context::Dispose() {
    std::vector<TypeKey> keys;
    keys.reserve(_objects.size());
    for (const auto& o : _objects) keys.push_back(o.type);
    for (const auto& key : keys) {
        // An earlier Dispose may have removed or replaced this entry, so it is looked up afresh.
        auto it = _index.find(key);
        if (it == _index.end()) continue;
        const ContextObject entry = _objects[it->second];
        // Skipping contexts keeps this one's own entry from calling Dispose again without end.
        if (entry.pointer && entry.disposable && !entry.isContext) entry.disposable->Dispose();
    }
    _objects.clear();
    _index.clear();
}

}  // namespace Game::Core
