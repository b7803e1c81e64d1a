#pragma once
#include "core/Observable.h"
#include "ui/BaseHud.h"

namespace Game::UI {

// A view bound to an observable model: setting Model detaches from the old one, runs OnApplyModel
// (the old model still stored), stores the new one, attaches and redraws at once.
template <class T>
class BaseHudWithModel : public BaseHud, public Core::IObserver {
public:
    T* Model() const { return _model; }
    void SetModel(T* model) {
        if (_model) _model->RemoveObserver(this);
        OnApplyModel(model);
        _model = model;
        if (_model) {
            _model->AddObserver(this);
            OnModelChanged(_model);
        }
    }

    void OnObjectChanged(Core::IObservable* observable) override {
        if (auto* typed = dynamic_cast<T*>(observable))
            OnModelChanged(typed);
        else
            OnModelChanged(_model);
    }
    virtual void OnModelChanged(T* model) = 0;
    virtual void OnApplyModel(T* /*model*/) {}

    // A view destroyed while bound must not stay in its model's observer list.
    void OnDestroy() override {
        if (_model) _model->RemoveObserver(this);
        _model = nullptr;
    }

protected:
    T* _model = nullptr;
};

}  // namespace Game::UI
