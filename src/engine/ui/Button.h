#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

// A pressable widget: onClick runs when a press that started on it is released over it while it is
// interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;
    void OnPointerClick(PointerEventData& e) override;
    // Runs onClick as a tap would (if interactable).
    void Press();
};

}  // namespace Engine
