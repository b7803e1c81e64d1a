#pragma once
#include "engine/ui/Scrollbar.h"

namespace Game::UI {

// A vertical scrollbar whose value jumps to the point pressed: a press a quarter of the way up the bar
// sets 0.25, whatever the handle's size; presses past either end stop at 0 or 1.
class ExtendedScrollbar : public Engine::Scrollbar {
public:
    void OnPointerDown(Engine::PointerEventData& e) override;
};

}  // namespace Game::UI
