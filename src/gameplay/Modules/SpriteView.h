#pragma once
#include <glm/vec3.hpp>

#include "core/OneListener.h"
#include "engine/Fwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldBinder.h"

namespace Game::Modules {

// A flying star of the interface (positions in screen pixels). Its intro scatters it from where it was
// placed to the intro target while it grows from nothing to its peak size; then it flies to the end
// point, settling back to its own size on the way, and reports the end of the flight.
//
// Authored: {"type": "SpriteView", "rectTransform": ""} (default: its own rectangle).
class SpriteView : public Engine::Component {
public:
    static constexpr float _introDuration = 0.75f;
    static constexpr float _moveDuration = 1.0f;
    static constexpr float _scaleDurationKoef = 0.5f;  // share of a movement spent scaling
    static constexpr float _maxScale = 2.25f;

    Core::OneListener<SpriteView*> ON_MOVE_COMPLETE;

    Engine::RectTransform* Transform() const { return _rectTransform; }

    void DoIntroAnimation(const glm::vec3& endIntroPosition, const glm::vec3& endPosition);
    void DoMoveAnimation();
    void OnMoveEnd();

    enum class Phase { Idle, Intro, Move };
    Phase CurrentPhase() const { return _phase; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void Bind(Engine::FieldBinder& b);

private:
    void Place(const glm::vec3& position, float scale);

    Engine::RectTransform* _rectTransform = nullptr;
    glm::vec3 _endPosition{0.0f};
    glm::vec3 _from{0.0f};
    glm::vec3 _to{0.0f};
    Phase _phase = Phase::Idle;
    float _elapsed = 0;
};

}  // namespace Game::Modules
