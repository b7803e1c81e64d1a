#pragma once
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/Context.h"
#include "core/Inject.h"

namespace Game::Core {

// Fills the marked fields of objects from one context, looking each field's type up exactly. The set of
// fields of a run-time type is worked out once and cached for the injector's life.
class Injector {
public:
    explicit Injector(Context* context);
    Injector(const Injector&) = delete;
    Injector& operator=(const Injector&) = delete;

    // Does nothing for a null object or one that marks no fields. A field whose type is not installed
    // fails with MissingKeyException; the fields before it are already set.
    void Inject(Injectable* value);
    template <class T>
    void Inject(T* value) {
        if constexpr (std::is_base_of_v<Injectable, T>)
            Inject(static_cast<Injectable*>(value));
        else if constexpr (std::is_polymorphic_v<T>)
            Inject(dynamic_cast<Injectable*>(value));
    }
    void Inject(const ContextObject& object) { Inject(object.injectable); }

    // The fields of a run-time type that this injector fills, computed once.
    const std::vector<InjectField>& TryToMapFields(const Injectable& value);

    template <class T>
    T* Get() const {
        return _context->Get<T>();
    }

private:
    std::unordered_map<std::type_index, std::vector<InjectField>> _fieldsMap;
    Context* _context;
};

}  // namespace Game::Core
