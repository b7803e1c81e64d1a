/*
 * Attaches Open to the Button on the same object in Awake, so a click activates the window that
 * Bind filled in; without a Button nothing is attached, and with a null window Open does nothing.
 */
#include "publisher/PrivacyPolicyButton.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldBinder.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

namespace Game::Publishing {

SHELFMATCH_COMPONENT(PrivacyPolicyButton);

void PrivacyPolicyButton::Bind(Engine::FieldBinder& b) {
    b.ObjectRef("window", window, true);
}

void PrivacyPolicyButton::Awake() {
    if (auto* b = gameObject().GetComponent<Engine::Button>())
        b->onClick.AddListener(this, &PrivacyPolicyButton::Open);
}

void PrivacyPolicyButton::Open() {
    if (window) window->SetActive(true);
}

}  // namespace Game::Publishing
