#pragma once

namespace Game::Core {

// Objects with an explicit end of life: states, modules, managers. The dependency context disposes what
// it holds when it is disposed itself.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace Game::Core
