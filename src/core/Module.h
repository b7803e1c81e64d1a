#pragma once
#include "core/Fwd.h"
#include "core/IDisposable.h"
#include "core/Inject.h"

namespace Game::Core {

// A unit of gameplay behaviour owned by a module state: created, injected and initialised when the state
// adds it, disposed when the state disposes its modules. Module<> is the base; Module<TView> drives one
// scene view handed to its constructor.

template <>
class Module<void> : public Core::Injectable, public IDisposable {
public:
    virtual void Initialize() = 0;
    void Dispose() override = 0;
};

template <class TView>
class Module : public Module<void> {
public:
    explicit Module(TView* view) : _view(view) {}

protected:
    TView* _view;
};

}  // namespace Game::Core
