/*
 * Keeps an on/off value and shows it by tinting a graphic white or clear; clicks go through
 * SetIsOn, which updates the graphic before calling listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldBinder.h"
#include "engine/ui/Graphic.h"

namespace Engine {

void Toggle::Bind(FieldBinder& b) {
    Selectable::Bind(b);
    b.Optional("isOn", _isOn);
    b.Ref("graphic", _graphic);
}

// Bind only fills the fields, so the graphic first gets its matching tint here.
void Toggle::Start() {
    ShowGraphic();
}

void Toggle::SetIsOn(bool on) {
    if (on == _isOn) return;
    _isOn = on;
    ShowGraphic();
    onValueChanged.Invoke(_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    _isOn = on;
    ShowGraphic();
}

void Toggle::SetGraphic(Graphic* g) {
    _graphic = g;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (_graphic) _graphic->SetTint(_isOn ? Color::White() : Color::Clear());
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!_isOn);
}

SHELFMATCH_COMPONENT(Engine::Toggle);

}  // namespace Engine
