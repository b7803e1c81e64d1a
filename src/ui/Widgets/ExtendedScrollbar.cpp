/*
 * Turns a press into a scrollbar value, taking the pressed point's height within the bar as a
 * fraction.
 */
#include "ui/Widgets/ExtendedScrollbar.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Game::UI {

void ExtendedScrollbar::OnPointerDown(Engine::PointerEventData& e) {
    auto* rect = gameObject().GetComponent<Engine::RectTransform>();
    glm::vec2 local;
    if (!rect || !rect->ScreenToLocal(e.position, local)) return;
    const Engine::UiRect& r = rect->rect();
    if (r.size.y <= 0) return;
    // With position.y -100 and height 200, local y -50 gives 50 / 200 = 0.25.
    SetValue(std::clamp((local.y - r.position.y) / r.size.y, 0.0f, 1.0f));
}

}  // namespace Game::UI

SHELFMATCH_COMPONENT(Game::UI::ExtendedScrollbar);
