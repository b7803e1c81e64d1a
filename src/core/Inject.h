#pragma once
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/Fwd.h"
#include "core/TypeKey.h"

namespace Game::Core {

enum class FieldAccess { Private, Protected, Public };

constexpr FieldAccess AccessOf(std::string_view keyword) {
    return keyword == "private"     ? FieldAccess::Private
           : keyword == "protected" ? FieldAccess::Protected
                                    : FieldAccess::Public;
}

// One field marked for injection: where it is declared, how visible it is, what it receives.
struct InjectField {
    std::type_index owner;  // the class that declares the field
    FieldAccess access;
    TypeKey target;  // the exact type looked up in the context
    void (*assign)(Injectable& object, void* value);
};

template <class Self, class T, T* Self::*Member>
void AssignField(Injectable& object, void* value) {
    static_cast<Self&>(object).*Member = static_cast<T*>(value);
}

template <int N>
struct FieldSlot {};

// Base of every class whose objects receive collaborators by injection. A class declares its marked
// fields with SHELFMATCH_INJECTABLE and SHELFMATCH_INJECT; the injector asks the object for the fields of
// its class and of its bases and keeps, per exact run-time type, the non-public ones it may fill:
// protected fields from every class, private fields only from the run-time type itself.
class Injectable {
public:
    virtual ~Injectable() = default;
    // Appends the marked fields of this object's class and its bases, bases first.
    virtual void DescribeInjectFields(std::vector<InjectField>&) const {}
};

}  // namespace Game::Core

// Opens the injectable part of a class: names the class and its injectable base (Core::Injectable for a
// class whose bases mark nothing). Place it at the top of the class body; it leaves the access private.
#define SHELFMATCH_INJECTABLE(Self, Base)                                                      \
public:                                                                                        \
    void DescribeInjectFields(std::vector<::Game::Core::InjectField>& fields) const override { \
        Base::DescribeInjectFields(fields);                                                    \
        [&]<int... I>(std::integer_sequence<int, I...>) {                                      \
            (InjectFieldAt_(::Game::Core::FieldSlot<I>{}, fields), ...);                       \
        }                                                                                      \
        (std::make_integer_sequence<int, kMaxInjectFields_>{});                                \
    }                                                                                          \
                                                                                               \
private:                                                                                       \
    using InjectSelf_ = Self;                                                                  \
    static constexpr int kMaxInjectFields_ = 32;                                               \
    static constexpr int kInjectCounterBase_ = __COUNTER__;                                    \
    template <int N>                                                                           \
    static void InjectFieldAt_(::Game::Core::FieldSlot<N>, std::vector<::Game::Core::InjectField>&) {}

#define SHELFMATCH_INJECT_FIELD_IMPL(access, Type, name, index)                                      \
    static_assert(index < kMaxInjectFields_, "too many injected fields in one class");               \
    static void InjectFieldAt_(::Game::Core::FieldSlot<index>,                                       \
                               std::vector<::Game::Core::InjectField>& fields) {                     \
        fields.push_back(::Game::Core::InjectField{                                                  \
            typeid(InjectSelf_), ::Game::Core::AccessOf(#access), ::Game::Core::TypeKey::Of<Type>(), \
            &::Game::Core::AssignField<InjectSelf_, Type, &InjectSelf_::name>});                     \
    }                                                                                                \
    access:

// Declares `Type* name = nullptr;` with the given access (private or protected; a public field is never
// injected) and marks it for injection. Type may be forward-declared. Leaves the access at `access`.
#define SHELFMATCH_INJECT(access, Type, name) \
    access:                                   \
    Type* name = nullptr;                     \
    SHELFMATCH_INJECT_FIELD_IMPL(access, Type, name, (__COUNTER__ - kInjectCounterBase_ - 1))
