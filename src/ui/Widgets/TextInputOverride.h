#pragma once
#include "engine/ui/InputField.h"

namespace Game::UI {

// A text input that reports the moment it is selected: onSelect carries the field's current text,
// raised after the field's own selection handling (caret, keyboard).
class TextInputOverride : public Engine::InputField {
public:
    void Select() override;
};

}  // namespace Game::UI
