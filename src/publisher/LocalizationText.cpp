#include "publisher/LocalizationText.h"

#include "engine/platform/EngineLog.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldBinder.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "publisher/LocalizationManager.h"

SHELFMATCH_COMPONENT(LocalizationText);

void LocalizationText::Bind(Engine::FieldBinder& b) {
    b.Field("key", key);
}

void LocalizationText::Start() {
    _text = gameObject().GetComponent<Engine::Text>();
    if (!_text)
        Engine::EngineLog::Write(Engine::LogLevel::Warning,
                                 "LocalizationText on " + gameObject().Path() + " has no Text to fill");
    Apply();
}

void LocalizationText::Update() {
    Apply();
}

void LocalizationText::Apply() {
    if (!_text) return;
    const std::string* value = LocalizationManager::GetInstance().GetValue(key);
    static const std::string kNone;
    const std::string& wanted = value ? *value : kNone;
    if (_text->text() != wanted) _text->SetText(wanted);
}
