#pragma once
#include "core/Fwd.h"
#include "core/IDisposable.h"
#include "core/Inject.h"

namespace Game::Core {

// Same shape as a module, for behaviour that is not owned by a module state. Controller<> is the base;
// Controller<TView> keeps the view given to its constructor.

template <>
class Controller<void> : public Core::Injectable, public IDisposable {
public:
    virtual void Initialize() = 0;
    void Dispose() override = 0;
};

template <class TView>
class Controller : public Controller<void> {
public:
    explicit Controller(TView* view) : _view(view) {}

protected:
    TView* _view;
};

}  // namespace Game::Core
