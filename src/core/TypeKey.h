#pragma once
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace Game::Core {

// The identity of a class as the context keys it. It can be taken from a forward-declared class, so a
// header may mark a collaborator for injection without including the collaborator's header.
// (On the Itanium C++ ABI, used by every platform the game targets, the mangled name of `T*` is "P"
// followed by the mangled name of T; the key keeps the latter.)
class TypeKey {
public:
    template <class T>
    static TypeKey Of() {
        using U = std::remove_cv_t<T>;
        const char* name = typeid(U*).name();
        return TypeKey(name[0] == 'P' ? name + 1 : name);
    }
    static TypeKey Of(const std::type_info& type) { return TypeKey(type.name()); }

    std::string_view Mangled() const { return _mangled; }
    // Readable name, for messages: "Game::States::GameInitializeState".
    std::string Name() const;

    friend bool operator==(const TypeKey& a, const TypeKey& b) { return a._mangled == b._mangled; }

private:
    explicit TypeKey(const char* mangled) : _mangled(mangled) {}
    std::string_view _mangled;
};

}  // namespace Game::Core

template <>
struct std::hash<Game::Core::TypeKey> {
    size_t operator()(const Game::Core::TypeKey& key) const noexcept {
        return std::hash<std::string_view>()(key.Mangled());
    }
};
