#pragma once
#include <memory>

#include "core/IDisposable.h"
#include "core/OneListener.h"
#include "game/Config/Fwd.h"
#include "game/Domain/GameModel.h"

namespace Game::Managers {

// Reaches the saved model and carries two game-wide requests. Each manager loads its own copy of the
// model: a change not saved is lost with it.
class GameManager : public Core::IDisposable {
public:
    explicit GameManager(const Config::GameConfig& config);

    Core::OneListener<> ON_VIBRATE;
    Core::OneListener<> ON_TRY_TO_SHOW_INTERSTITIAL;
    std::unique_ptr<Domain::GameModel> Model;

    bool IsTutorial() const { return Model->Level == 0; }
    void FireVibrate();
    void FireTryToShowInt();
    void Dispose() override {}
};

}  // namespace Game::Managers
