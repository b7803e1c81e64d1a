#pragma once
#include "core/Fwd.h"

namespace Game::Core {

// Told by a model it watches that the model has changed.
class IObserver {
public:
    virtual ~IObserver() = default;
    virtual void OnObjectChanged(IObservable* observable) = 0;
};

}  // namespace Game::Core
