/*
 * Interface through which observers are added to and removed from a model that can be marked
 * changed.
 */
#pragma once
#include "core/Fwd.h"

namespace Game::Core {

class IObservable {
public:
    virtual ~IObservable() = default;
    virtual void SetChanged() = 0;
    virtual void AddObserver(IObserver* observer) = 0;
    virtual void RemoveObserver(IObserver* observer) = 0;
};

}  // namespace Game::Core
