#pragma once
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "core/Inject.h"
#include "core/TypeName.h"
#include "ui/BaseHud.h"
#include "ui/Fwd.h"

namespace Game::UI {

// A screen controller: a plain object the HUD manager creates for every showing, injects, binds to
// its view and shows. Mediator<> is the untyped base; concrete mediators derive from Mediator<TView> and
// mark their collaborators with SHELFMATCH_INJECTABLE(Self, Mediator<TView>) and SHELFMATCH_INJECT.
template <>
class Mediator<void> : public Core::Injectable {
public:
    virtual ~Mediator() = default;
    virtual std::type_index ViewType() const = 0;
    virtual void Mediate(BaseHud* view) = 0;
    virtual void Unmediate() = 0;
    // Activates the view (its OnEnable attaches widgets), then runs Show.
    virtual void InternalShow() = 0;
    // Deactivates the view (its OnDisable detaches widgets), then runs Hide.
    virtual void InternalHide() = 0;
};

template <class TView>
class Mediator : public Mediator<void> {
public:
    std::type_index ViewType() const override { return std::type_index(typeid(TView)); }
    void Mediate(BaseHud* view) override { _view = static_cast<TView*>(view); }
    void Unmediate() override { _view = nullptr; }
    void InternalShow() override {
        RequireView().SetIsActive(true);
        Show();
    }
    void InternalHide() override {
        RequireView().SetIsActive(false);
        Hide();
    }
    TView* View() const { return _view; }

    virtual void Show() = 0;
    virtual void Hide() = 0;

protected:
    TView* _view = nullptr;

private:
    TView& RequireView() {
        if (!_view)
            throw std::runtime_error("screen " + Core::TypeNameOf(typeid(*this)) + " has no view of type " +
                                     Core::TypeNameOf<TView>() + " in GameView.Huds");
        return *_view;
    }
};

}  // namespace Game::UI
