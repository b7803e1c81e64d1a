/*
 * Fills an object's marked fields with what the context holds under their target types, using a
 * field list cached by run-time type.
 */
#include "core/Injector.h"

#include <typeinfo>

namespace Game::Core {

Injector::Injector(Context* context) : _context(context) {
    _fieldsMap.reserve(100);
}

const std::vector<InjectField>& Injector::TryToMapFields(const Injectable& value) {
    // typeid on a polymorphic reference gives the object's most derived type, so a subclass gets
    // its own list.
    const std::type_index type(typeid(value));
    auto it = _fieldsMap.find(type);
    if (it != _fieldsMap.end()) return it->second;
    std::vector<InjectField> all;
    value.DescribeInjectFields(all);
    std::vector<InjectField> kept;
    for (const auto& field : all) {
        // Public fields are never injected; a base class's private fields belong to the base alone.
        if (field.access == FieldAccess::Protected ||
            (field.access == FieldAccess::Private && field.owner == type))
            kept.push_back(field);
    }
    // Later insertions do not move map elements, so the returned reference stays valid.
    return _fieldsMap.emplace(type, std::move(kept)).first->second;
}

void Injector::Inject(Injectable* value) {
    if (!value) return;
    for (const auto& field : TryToMapFields(*value)) field.assign(*value, _context->Get(field.target));
}

}  // namespace Game::Core
