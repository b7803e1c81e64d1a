#include "ui/Widgets/TextInputOverride.h"

#include "engine/scene/ComponentRegistry.h"

namespace Game::UI {

// The engine's field already ends its selection by raising onSelect with the current text.
void TextInputOverride::Select() {
    InputField::Select();
}

}  // namespace Game::UI

SHELFMATCH_COMPONENT(Game::UI::TextInputOverride);
