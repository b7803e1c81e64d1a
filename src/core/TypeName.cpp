/*
 * Turns compiler type names into readable text through the C++ ABI demangler, with a static map in
 * front so that repeated lookups skip the demangling.
 */
#include "core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace Game::Core {

std::string DemangleTypeName(const char* mangled) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(mangled);
}

const std::string& TypeNameOf(const std::type_info& type) {
    static std::unordered_map<std::type_index, std::string> names;
    auto it = names.find(std::type_index(type));
    if (it == names.end()) it = names.emplace(std::type_index(type), DemangleTypeName(type.name())).first;
    // Rehashing an unordered_map doesn't move its elements, so earlier references stay valid.
    return it->second;
}

}  // namespace Game::Core
