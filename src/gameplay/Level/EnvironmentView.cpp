/*
 * Hands out wall colours from a shuffled working copy of the palette and paints the back wall with
 * them. Each draw removes a colour from the copy, and an emptied copy is refilled and reshuffled
 * at once. Awake or SetWallColors has to fill it before the first draw.
 */
#include "gameplay/Level/EnvironmentView.h"

#include <algorithm>
#include <utility>

#include "engine/platform/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"

namespace Game::Level {

void EnvironmentView::Bind(Engine::FieldBinder& b) {
    b.Ref("wallRenderer", _wallRenderer);
    b.Optional("wallColors", _wallColors);
}

void EnvironmentView::Awake() {
    // Painting the room must not shift the shared sequence the goods are laid out with.
    _random.seed(Engine::Random::Seed() ^ 0x5EEDC0u);
    AddColorsToTempList();
}

void EnvironmentView::SetWallColors(std::vector<Engine::Color> colors) {
    _wallColors = std::move(colors);
    // Reseeding makes the new order depend on the seed and the palette, not on how many colours
    // were drawn before.
    _random.seed(Engine::Random::Seed() ^ 0x5EEDC0u);
    AddColorsToTempList();
}

void EnvironmentView::AddColorsToTempList() {
    _wallColorsTemp.clear();
    _wallColorsTemp.insert(_wallColorsTemp.end(), _wallColors.begin(), _wallColors.end());
    const int count = int(_wallColorsTemp.size());
    // Fisher-Yates shuffle: place i takes one of the colours from i to the end, itself included.
    // With three colours, i = 0 picks among 0 to 2 and i = 1 between 1 and 2.
    for (int i = 0; i < count; ++i) {
        const int j = std::uniform_int_distribution<int>(i, count - 1)(_random);
        std::swap(_wallColorsTemp[i], _wallColorsTemp[j]);
    }
}

bool EnvironmentView::Same(const Engine::Color& a, const Engine::Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < kSameColorEpsilon;
}

Engine::Color EnvironmentView::GetNextColor() {
    const auto it = std::find_if(_wallColorsTemp.begin(), _wallColorsTemp.end(),
                                 [this](const Engine::Color& c) { return !Same(c, _wallColor); });
    // Nothing left differs from the current colour, as with a one-colour palette: keep it and
    // leave the list alone.
    if (it == _wallColorsTemp.end()) return _wallColor;
    _wallColor = *it;
    _wallColorsTemp.erase(it);
    if (_wallColorsTemp.empty()) {
        AddColorsToTempList();
        // The new cycle must not open with the colour just shown.
        const auto same = std::find_if(_wallColorsTemp.begin(), _wallColorsTemp.end(),
                                       [this](const Engine::Color& c) { return Same(c, _wallColor); });
        // If A, B, C ended on B, the new cycle starts with A and C only. A single colour stays, so
        // the list is not left empty.
        if (same != _wallColorsTemp.end() && _wallColorsTemp.size() >= 2) _wallColorsTemp.erase(same);
    }
    return _wallColor;
}

void EnvironmentView::ChangeColor() {
    const Engine::Color color = GetNextColor();
    // The colour is drawn before this check, so the cycle advances even with no renderer to paint.
    if (_wallRenderer && _wallRenderer->sharedMaterial()) _wallRenderer->material().color = color;
}

}  // namespace Game::Level

SHELFMATCH_COMPONENT(Game::Level::EnvironmentView);
