#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

// An on/off switch; a click flips it. `graphic` (a checkmark) shows only while on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    void Bind(FieldBinder& b);
    void Start() override;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return _isOn; }
    // Changes the value and raises onValueChanged when it changed.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Graphic* graphic() const { return _graphic; }
    void SetGraphic(Graphic* g);

    void OnPointerClick(PointerEventData& e) override;

private:
    void ShowGraphic();
    bool _isOn = true;
    Graphic* _graphic = nullptr;
};

}  // namespace Engine
