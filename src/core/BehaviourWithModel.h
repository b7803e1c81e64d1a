#pragma once
#include <type_traits>

#include "core/BehaviourComponent.h"
#include "core/IObserver.h"
#include "core/Observable.h"

namespace Game::Core {

template <class T>
class IBehaviourWithModel {
public:
    virtual ~IBehaviourWithModel() = default;
    virtual T* Model() const = 0;
    virtual void SetModel(T* model) = 0;
};

// A behaviour bound to one observable model. Binding always runs: detach from the old model, OnApplyModel
// with the new one (the old one still stored), store it, attach, redraw with OnModelChanged. A model given
// before the behaviour starts is only stored; the binding runs when it starts.
template <class T>
class BehaviourWithModel : public BehaviourComponent, public IBehaviourWithModel<T>, public IObserver {
    static_assert(std::is_base_of_v<Observable, T>, "the model must be an Observable");

public:
    T* Model() const override { return _model; }
    void SetModel(T* model) override {
        if (_model) _model->RemoveObserver(this);
        if (!_isStarted) {
            _model = model;
            return;
        }
        OnApplyModel(model);
        _model = model;
        if (model) {
            model->AddObserver(this);
            OnModelChanged(model);
        }
    }

    void OnObjectChanged(IObservable* observable) override {
        T* model = dynamic_cast<T*>(observable);
        OnModelChanged(model ? model : _model);
    }

    // Released once: frees resources and detaches from the model.
    void OnDestroy() override {
        if (_released) return;
        OnReleaseResources();
        SetModel(nullptr);
        _released = true;
    }

protected:
    void OnStart() override {
        _isStarted = true;
        if (_model) SetModel(_model);
    }
    virtual void OnModelChanged(T* model) = 0;
    virtual void OnApplyModel(T* /*model*/) {}

private:
    bool _released = false;
    bool _isStarted = false;
    T* _model = nullptr;
};

}  // namespace Game::Core
