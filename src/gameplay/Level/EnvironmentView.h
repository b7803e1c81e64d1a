#pragma once
#include <random>
#include <vector>

#include "engine/Fwd.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldBinder.h"

namespace Game::Level {

// The walls of the room behind the shelves. The back wall walks through its palette in shuffled cycles
// and never shows the same colour twice in a row, also across the start of a new cycle. The shuffle
// follows the game's seed but draws from a generator of its own.
//
// Authored: {"type": "EnvironmentView", "wallRenderer": "Environment/BackWall",
//            "wallColors": ["#F3D9C4", "#CFE3D4", ...]}
class EnvironmentView : public Engine::Component {
public:
    static constexpr float kSameColorEpsilon = 9.9999994e-11f;  // squared RGBA distance

    // Paints the back wall with the next colour.
    void ChangeColor();
    Engine::Color GetNextColor();

    const std::vector<Engine::Color>& WallColorsTemp() const { return _wallColorsTemp; }
    const Engine::Color& WallColor() const { return _wallColor; }
    // For code-built rooms and tests; refills the cycle.
    void SetWallColors(std::vector<Engine::Color> colors);
    void SetWallRenderer(Engine::MeshRenderer* renderer) { _wallRenderer = renderer; }

    void Awake() override;
    void Bind(Engine::FieldBinder& b);

private:
    void AddColorsToTempList();
    static bool Same(const Engine::Color& a, const Engine::Color& b);

    Engine::MeshRenderer* _wallRenderer = nullptr;
    std::vector<Engine::Color> _wallColors;
    std::vector<Engine::Color> _wallColorsTemp;
    Engine::Color _wallColor{0, 0, 0, 0};
    std::mt19937 _random;
};

}  // namespace Game::Level
