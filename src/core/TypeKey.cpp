/*
 * Makes a readable name from a null-terminated copy of the key's view.
 */
#include "core/TypeKey.h"

#include "core/TypeName.h"

namespace Game::Core {

std::string TypeKey::Name() const {
    return DemangleTypeName(std::string(_mangled).c_str());
}

}  // namespace Game::Core
