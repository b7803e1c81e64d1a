/*
 * Prepares the mediators that drive the screens and releases them with a delay. Hiding moves
 * ownership into _retired with the current frame number, and PurgeRetired destroys the entry in a
 * later frame. A mediator can thus close itself from its own callback without being destroyed
 * while that code still runs.
 */
#include "ui/Core/HudManager.h"

#include <stdexcept>

#include "core/Injector.h"
#include "engine/platform/Time.h"
#include "ui/GameView.h"

namespace Game::UI::Core {

HudManager::~HudManager() = default;

void HudManager::InjectFields(Game::Core::Injector& injector) {
    injector.Fill(_gameView);
    injector.Fill(_injector);
}

void HudManager::HideSingle() {
    PurgeRetired();
    if (!_openedHud) return;
    _openedHud->InternalHide();
    _openedHud->Unmediate();
    Retire(std::move(_openedHud));
}

BaseHud* HudManager::FindView(std::type_index viewType) const {
    if (!_gameView) return nullptr;
    for (BaseHud* hud : _gameView->AllHuds())
        if (hud && std::type_index(typeid(*hud)) == viewType) return hud;
    return nullptr;
}

void HudManager::Prepare(Mediator<>& mediator) {
    if (!_injector) throw std::runtime_error("HudManager: no injector (the root context was not applied)");
    // Injection comes first so that the fields are filled before Mediate hands over the view.
    _injector->Inject(mediator);
    mediator.Mediate(FindView(mediator.ViewType()));
}

void HudManager::RetireAdditional(Mediator<>* mediator) {
    for (auto it = _additionalHuds.begin(); it != _additionalHuds.end(); ++it)
        if (it->get() == mediator) {
            // Moved out before the erase, which would otherwise destroy the mediator at once.
            auto owned = std::move(*it);
            _additionalHuds.erase(it);
            Retire(std::move(owned));
            return;
        }
}

void HudManager::Retire(std::unique_ptr<Mediator<>> mediator) {
    _retired.emplace_back(Engine::Time::frameCount(), std::move(mediator));
}

void HudManager::PurgeRetired() {
    if (_retired.empty()) return;
    const long frame = Engine::Time::frameCount();
    // An entry retired in frame 100 survives purges in that frame and goes at the first one from
    // 101 on.
    std::erase_if(_retired, [frame](auto& entry) { return entry.first < frame; });
}

}  // namespace Game::UI::Core
