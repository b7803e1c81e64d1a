#pragma once
#include <string>
#include <typeinfo>

namespace Game::Core {

// Readable C++ names of types, for log lines and error messages ("Game::States::GameInitializeState").
std::string DemangleTypeName(const char* mangled);
// Demangled once per type and kept.
const std::string& TypeNameOf(const std::type_info& type);
template <class T>
const std::string& TypeNameOf() {
    return TypeNameOf(typeid(T));
}

}  // namespace Game::Core
