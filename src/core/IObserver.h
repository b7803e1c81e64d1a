#pragma once

namespace Core {

class IObservable;

// Told by a model it watches that the model has changed.
class IObserver {
public:
    virtual ~IObserver() = default;
    virtual void OnObjectChanged(IObservable* observable) = 0;
};

}  // namespace Core
