#pragma once
#include "core/IDisposable.h"
#include "core/Inject.h"

namespace Game::Core {

// A step of a state machine: entered with Initialize, left with Dispose. States receive their
// collaborators by injection each time they are entered.
class State : public Core::Injectable, public IDisposable {
public:
    virtual void Initialize() = 0;
    void Dispose() override = 0;
};

}  // namespace Game::Core
