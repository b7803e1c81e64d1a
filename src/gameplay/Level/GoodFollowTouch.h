#pragma once
#include "core/Fwd.h"
#include "engine/ui/PointerEventData.h"
#include "game/Config/Fwd.h"
#include "gameplay/Fwd.h"
#include "gameplay/Level/GoodState.h"

namespace Game::Level {

// The good chases the finger with an exponential ease, held at a fixed depth in front of the camera.
class GoodFollowTouch : public GoodState {
    SHELFMATCH_INJECTABLE(GoodFollowTouch, GoodState)
    SHELFMATCH_INJECT(private, Game::Core::Timer, _timer)
    SHELFMATCH_INJECT(private, Gameplay::GameView, _gameView)
    SHELFMATCH_INJECT(private, Game::Config::GameConfig, _config)

public:
    explicit GoodFollowTouch(const Engine::PointerEventData& eventData) : _eventData(eventData) {}
    // Sets the state up for another move, as if made afresh from this touch.
    void Restart(const Engine::PointerEventData& eventData) {
        _eventData = eventData;
        _distance = _followTouchSpeed = _distanceFromShelf = 0;
    }

    void Initialize() override;
    void Dispose() override;

    float Distance() const { return _distance; }

private:
    void OnDrag(const Engine::PointerEventData& eventData);
    void OnTick();

    Engine::PointerEventData _eventData;
    float _distance = 0;
    float _followTouchSpeed = 0;
    float _distanceFromShelf = 0;
};

}  // namespace Game::Level
