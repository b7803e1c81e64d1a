/*
 * Holds the non-template half of showing and hiding screens. Prepare readies a mediator before it
 * is shown, and removal goes the other way: hide, unbind, then hand it to `_retired`. Nothing is
 * destroyed on the spot, because the mediator's own code may still be running.
 */
#include "ui/HudManager.h"

#include <stdexcept>

#include "core/GameStartBehaviour.h"
#include "core/Injector.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/GameView.h"
#include "ui/BaseHud.h"

namespace Game::UI {

HudManager::~HudManager() = default;

void HudManager::HideSingle() {
    PurgeRetired();
    if (!_openedHud) return;
    _openedHud->InternalHide();
    _openedHud->Unmediate();
    // The move also empties the slot, so a second HideSingle returns early.
    _retired.Retire(std::move(_openedHud));
}

// Compares the object's exact run-time type, so a view of a derived class is not found for its
// base. Null holders are skipped.
BaseHud* HudManager::FindView(std::type_index viewType) const {
    if (!_gameView) return nullptr;
    for (Engine::SceneObject* holder : _gameView->AllHuds()) {
        if (!holder) continue;
        for (const auto& component : holder->components())
            if (auto* hud = dynamic_cast<BaseHud*>(component.get());
                hud && std::type_index(typeid(*hud)) == viewType)
                return hud;
    }
    return nullptr;
}

void HudManager::Prepare(Mediator<>& mediator) {
    if (!_injector) throw std::runtime_error("HudManager: no injector (the root context was not applied)");
    // Injection comes first, so the mediator has its dependencies by the time it receives its
    // view.
    _injector->Inject(&mediator);
    mediator.Mediate(FindView(mediator.ViewType()));
}

void HudManager::RetireAdditional(Mediator<>* mediator) {
    for (auto it = _additionalHuds.begin(); it != _additionalHuds.end(); ++it)
        if (it->get() == mediator) {
            // Ownership is taken out before the erase; erasing a filled entry would destroy the
            // mediator at once.
            auto owned = std::move(*it);
            _additionalHuds.erase(it);
            _retired.Retire(std::move(owned));
            return;
        }
}

void HudManager::RetireSelfHidden(std::type_index mediatorType) {
    // Going backwards keeps `i` valid: RetireAdditional erases an entry, which shifts only those
    // already visited.
    for (size_t i = _additionalHuds.size(); i-- > 0;) {
        Mediator<>* m = _additionalHuds[i].get();
        if (std::type_index(typeid(*m)) != mediatorType) continue;
        BaseHud* view = FindView(m->ViewType());
        // A mediator whose view can't be found counts as closed and is retired as well.
        if (view && view->IsActive()) continue;  // still showing: left as it is
        m->Unmediate();
        RetireAdditional(m);
    }
}

SHELFMATCH_ROOT_OBJECT(UI::HudManager, HudManager);

}  // namespace Game::UI
