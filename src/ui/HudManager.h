#pragma once
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/DeferredRelease.h"
#include "core/Fwd.h"
#include "core/Inject.h"
#include "core/OneListener.h"
#include "gameplay/Fwd.h"
#include "ui/Mediator.h"

namespace Game::UI {

// Creates, injects, binds and shows screens. Additional screens stack freely; one more slot holds at
// most one single screen. Views are found among GameView::Huds by their exact type.
class HudManager : public Core::Injectable {
    SHELFMATCH_INJECTABLE(HudManager, Core::Injectable)
    SHELFMATCH_INJECT(private, Gameplay::GameView, _gameView)
    SHELFMATCH_INJECT(private, Core::Injector, _injector)

public:
    HudManager() = default;
    ~HudManager();
    HudManager(const HudManager&) = delete;
    HudManager& operator=(const HudManager&) = delete;

    // What screens ask of the game; the flow answers (screens never switch game states themselves).
    Core::OneListener<> ON_NEXT_LEVEL_ASKED;  // level complete: on to the next level
    Core::OneListener<> ON_RESTART_ASKED;     // time is up: the level again

    template <class T, class... Args>
    T* ShowAdditional(Args&&... args) {
        PurgeRetired();
        RetireSelfHidden(typeid(T));
        auto mediator = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = mediator.get();
        try {
            Prepare(*raw);
            raw->InternalShow();
        } catch (...) {
            // It may have subscribed before failing; keep it alive rather than leave a dangling listener.
            _failed.push_back(std::move(mediator));
            throw;
        }
        _additionalHuds.push_back(std::move(mediator));
        return raw;
    }

    // Hides and removes every listed additional screen that is a T, the most recently shown first.
    template <class T>
    void HideAdditional() {
        PurgeRetired();
        for (size_t i = _additionalHuds.size(); i-- > 0;) {
            if (i >= _additionalHuds.size()) continue;
            Mediator<>* m = _additionalHuds[i].get();
            if (!dynamic_cast<T*>(m)) continue;
            m->InternalHide();
            m->Unmediate();
            RetireAdditional(m);
        }
    }

    template <class T, class... Args>
    T* ShowSingle(Args&&... args) {
        PurgeRetired();
        if (_openedHud) HideSingle();
        auto mediator = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = mediator.get();
        _openedHud = std::move(mediator);
        Prepare(*raw);
        raw->InternalShow();
        return raw;
    }

    void HideSingle();

    template <class T>
    bool IsShowed() const {
        for (auto& m : _additionalHuds)
            if (dynamic_cast<T*>(m.get())) return true;
        return _openedHud && dynamic_cast<T*>(_openedHud.get());
    }

    const std::vector<std::unique_ptr<Mediator<>>>& AdditionalHuds() const { return _additionalHuds; }
    Mediator<>* OpenedHud() const { return _openedHud.get(); }
    // The first view in GameView::Huds whose exact type is `viewType`, or nullptr.
    BaseHud* FindView(std::type_index viewType) const;

private:
    void Prepare(Mediator<>& mediator);  // inject, find the view, bind
    void RetireAdditional(Mediator<>* mediator);
    // Screens that close themselves (level complete, time up, splash, shop, settings) hide their view
    // but stay listed; the next showing of the same screen retires them, so a long run does not keep
    // one per level.
    void RetireSelfHidden(std::type_index mediatorType);
    // Removed mediators may still be on the call stack (a screen that hides itself from a button
    // handler); they are destroyed on the first call in a later frame.
    void PurgeRetired() { _retired.ReleaseOld(); }

    std::unique_ptr<Mediator<>> _openedHud;
    std::vector<std::unique_ptr<Mediator<>>> _additionalHuds;
    Core::DeferredRelease<Mediator<>> _retired;
    std::vector<std::unique_ptr<Mediator<>>> _failed;
};

}  // namespace Game::UI
