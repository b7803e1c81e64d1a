#pragma once
#include "engine/Fwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldBinder.h"

namespace Game::UI::Hud {

// Squeezes a button a little while it is held and springs it back on release, so a press is felt, and
// clicks when the button (or switch) fires.
class ButtonPressFeedback : public Engine::Component {
public:
    float pressedScale = 0.92f;
    float speed = 18.0f;  // how fast the scale follows, per second

    void Awake() override;
    void OnDisable() override;
    void Update() override;
    void Bind(Engine::FieldBinder& b);

private:
    void OnClicked();
    void OnSwitched(bool) { OnClicked(); }

    Engine::Selectable* _selectable = nullptr;
    float _scale = 1.0f;
};

}  // namespace Game::UI::Hud
