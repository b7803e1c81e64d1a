#pragma once
#include <glm/vec3.hpp>

#include "engine/Fwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldBinder.h"

namespace Game::UI::Hud {

// The pointing hand of the tutorial screen. Its rectangle's pivot sits on the fingertip, so the position
// is where the finger points.
//
// Authored: {"type": "TutorialHandView", "transform": "Canvas/GameTutorialHud/Hand"} (default: its own
// rectangle).
class TutorialHandView : public Engine::Component {
public:
    // Screen pixels (x, y, origin bottom-left) and a depth (z) that only the motion uses.
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
    void Visibility(bool value);

    void Awake() override;
    void Bind(Engine::FieldBinder& b);

private:
    Engine::RectTransform* Rect();

    Engine::RectTransform* _transform = nullptr;
    float _depth = 0;
};

}  // namespace Game::UI::Hud
