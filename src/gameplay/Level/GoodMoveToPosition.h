#pragma once
#include <glm/vec3.hpp>

#include "core/Fwd.h"
#include "gameplay/Level/GoodState.h"

namespace Game::Level {

// The good glides linearly to a world point in a fixed time, then stays there until replaced; the goods
// module schedules its own arrival step for the same duration.
class GoodMoveToPosition : public GoodState {
    SHELFMATCH_INJECTABLE(GoodMoveToPosition, GoodState)
    SHELFMATCH_INJECT(private, Game::Core::Timer, _timer)

public:
    GoodMoveToPosition(const glm::vec3& targetPosition, float duration)
        : _targetPosition(targetPosition), _duration(duration) {}
    // Sets the state up for another glide, as if made afresh.
    void Restart(const glm::vec3& targetPosition, float duration) {
        _startPosition = glm::vec3(0.0f);
        _targetPosition = targetPosition;
        _duration = duration;
        _elapsed = 0;
    }

    void Initialize() override;
    void Dispose() override;

private:
    void OnTick();

    glm::vec3 _startPosition{0.0f};
    glm::vec3 _targetPosition;
    float _duration;
    float _elapsed = 0;
};

}  // namespace Game::Level
