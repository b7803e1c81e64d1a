#pragma once
#include <cstdint>

#include "engine/Fwd.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldBinder.h"

namespace Game::UI::Hud {

// The clock's pill on the gameplay bar. While time runs low its text turns red and the pill thumps once
// a second, in step with the tick; otherwise it looks as authored.
//
// Authored: {"type": "LevelClockView", "text": "Canvas/GamePlayHud/TopBar/Time/Text"} on the pill.
class LevelClockView : public Engine::Component {
public:
    static constexpr float kPulseScale = 0.16f;  // growth at the thump
    static constexpr float kPulseDecay = 7.0f;   // per second
    static inline const Engine::Color _lowTextColor{1.0f, 0.36f, 0.3f, 1.0f};
    static inline const Engine::Color _lowPillColor{1.0f, 0.55f, 0.5f, 1.0f};

    // Called whenever the clock is drawn; a new second while low starts a thump.
    void Show(bool lowTime, int64_t secondsLeft);
    bool IsLowTime() const { return _low; }

    void Awake() override;
    void Update() override;
    void Bind(Engine::FieldBinder& b);

private:
    void ApplyColors();

    Engine::Text* _text = nullptr;
    Engine::Image* _pill = nullptr;
    Engine::Color _textColor{1, 1, 1, 1};
    Engine::Color _pillColor{1, 1, 1, 1};
    bool _low = false;
    int64_t _second = -1;
    float _sincePulse = 10.0f;
};

}  // namespace Game::UI::Hud
