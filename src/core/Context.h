#pragma once
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/Fwd.h"
#include "core/IDisposable.h"
#include "core/Inject.h"
#include "core/TypeKey.h"

namespace Game::Core {

// Raised when a context has no object under a type.
class MissingKeyException : public std::out_of_range {
public:
    explicit MissingKeyException(const TypeKey& type);
    const TypeKey& Type() const { return _type; }

private:
    TypeKey _type;
};

// One element of an install batch: an object seen through its exact run-time type. Built implicitly
// from any pointer; a null pointer is an empty element.
struct ContextObject {
    ContextObject(std::nullptr_t) {}
    template <class T>
    ContextObject(T* object) {
        if (!object) return;
        if constexpr (std::is_polymorphic_v<T>) {
            type = TypeKey::Of(typeid(*object));
            pointer = dynamic_cast<void*>(const_cast<std::remove_cv_t<T>*>(object));
            disposable = dynamic_cast<IDisposable*>(const_cast<std::remove_cv_t<T>*>(object));
            injectable = dynamic_cast<Injectable*>(const_cast<std::remove_cv_t<T>*>(object));
            isContext = dynamic_cast<const Context*>(object) != nullptr;
        } else {
            type = TypeKey::Of<T>();
            pointer = const_cast<std::remove_cv_t<T>*>(object);
        }
    }

    TypeKey type = TypeKey::Of<std::nullptr_t>();
    void* pointer = nullptr;
    IDisposable* disposable = nullptr;
    Injectable* injectable = nullptr;
    bool isContext = false;
};

// A registry of at most one object per exact run-time type; nothing is found by base type or interface.
// Entries are non-owning. A context always holds itself under Context, so objects can have it injected.
// A child context starts as a copy of its parent and is independent of it afterwards.
class Context : public IDisposable {
public:
    Context();
    explicit Context(const Context& parent);
    Context& operator=(const Context&) = delete;

    // Stores each object under its exact run-time type, replacing what was there. An empty element fails
    // the call at that element; the elements before it stay installed.
    void Install(std::initializer_list<ContextObject> objects) { Install(objects.begin(), objects.size()); }
    void Install(const std::vector<ContextObject>& objects) { Install(objects.data(), objects.size()); }
    // Stores the object under T whatever its run-time type.
    template <class T>
    void InstallByType(T* object) {
        if (!object)
            throw std::invalid_argument("Context.InstallByType: empty object for " + TypeKey::Of<T>().Name());
        ContextObject entry(object);
        entry.type = TypeKey::Of<T>();
        entry.pointer = const_cast<std::remove_cv_t<T>*>(object);
        Store(entry);
    }
    // Injects every stored object, in map order, with the Injector stored in this context.
    void ApplyInstall();
    // Removes whatever is stored under each element's run-time type; empty elements are skipped.
    void Uninstall(std::initializer_list<ContextObject> objects);
    void UninstallByType(const TypeKey& type);
    template <class T>
    void UninstallByType() {
        UninstallByType(TypeKey::Of<T>());
    }

    // The object stored under exactly T; throws MissingKeyException when there is none.
    template <class T>
    T* Get() const {
        return static_cast<T*>(Get(TypeKey::Of<T>()));
    }
    void* Get(const TypeKey& type) const;
    bool Contains(const TypeKey& type) const { return _index.count(type) > 0; }
    template <class T>
    bool Contains() const {
        return Contains(TypeKey::Of<T>());
    }
    // Appends every stored object, in map order.
    void FillLinks(std::vector<ContextObject>& links) const;
    size_t Count() const { return _objects.size(); }

    // Disposes every stored disposable object except contexts, then forgets them all.
    void Dispose() override;

private:
    void Install(const ContextObject* objects, size_t count);
    void Store(const ContextObject& entry);
    void Erase(const TypeKey& type);

    std::vector<ContextObject> _objects;  // insertion order; a replaced entry keeps its place
    std::unordered_map<TypeKey, size_t> _index;
};

}  // namespace Game::Core
