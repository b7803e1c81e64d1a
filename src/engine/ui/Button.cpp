/*
 * Runs onClick for a pointer click or a direct call, but only while interactable.
 */
#include "engine/ui/Button.h"

#include "engine/scene/ComponentRegistry.h"

namespace Engine {

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

SHELFMATCH_COMPONENT(Engine::Button);

}  // namespace Engine
