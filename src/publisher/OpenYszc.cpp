/*
 * Connects the Button on its own object to Open, which activates the bound yszc object; if either
 * is absent, nothing happens.
 */
#include "publisher/OpenYszc.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldBinder.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

SHELFMATCH_COMPONENT(OpenYszc);

void OpenYszc::Bind(Engine::FieldBinder& b) {
    b.ObjectRef("yszc", yszc, true);
}

void OpenYszc::Awake() {
    if (auto* b = gameObject().GetComponent<Engine::Button>()) b->onClick.AddListener(this, &OpenYszc::Open);
}

void OpenYszc::Open() {
    if (yszc) yszc->SetActive(true);
}
