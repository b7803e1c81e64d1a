#pragma once
#include "core/OneListener.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldBinder.h"
#include "engine/ui/PointerEventData.h"

namespace Game::Gameplay {

// The play area's full-screen input surface: presses that hit no widget raise ON_DOWN, their drags
// ON_DRAG and their release ON_UP. It hears nothing while inactive; the play state activates it for
// the length of a level.
class TouchManager : public Engine::Component, public Engine::IPointerSurface {
public:
    Core::OneListener<const Engine::PointerEventData&> ON_DOWN;
    Core::OneListener<const Engine::PointerEventData&> ON_DRAG;
    Core::OneListener<const Engine::PointerEventData&> ON_UP;

    void OnPointerDown(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnPointerUp(Engine::PointerEventData& data) override;

    void Bind(Engine::FieldBinder&) {}
};

}  // namespace Game::Gameplay
