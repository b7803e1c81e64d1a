#pragma once
#include <string>
#include <typeinfo>

// Readable C++ names of types, for log lines and error messages ("Game::States::GameInitializeState").
std::string DemangleTypeName(const char* mangled);
inline std::string TypeNameOf(const std::type_info& type) {
    return DemangleTypeName(type.name());
}
template <class T>
std::string TypeNameOf() {
    return TypeNameOf(typeid(T));
}
