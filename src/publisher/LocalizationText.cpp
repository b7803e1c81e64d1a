/*
 * Fills a label with a translated text or with the result of a source function. Apply runs on
 * every Update: it calls Build when the shared revision differs from the one last built, then
 * writes the label only if its text differs from the wanted one.
 */
#include "publisher/LocalizationText.h"

#include "engine/platform/EngineLog.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldBinder.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "publisher/LocalizationManager.h"

namespace Game::Publishing {

SHELFMATCH_COMPONENT(LocalizationText);

void LocalizationText::Bind(Engine::FieldBinder& b) {
    b.Field("key", key);
    b.Optional("icon", icon);
}

void LocalizationText::Start() {
    if (!_text) _text = gameObject().GetComponent<Engine::Text>();
    if (!_text)
        Engine::EngineLog::Write(Engine::LogLevel::Warning,
                                 "LocalizationText on " + gameObject().Path() + " has no Text to fill");
    Apply();
}

void LocalizationText::Update() {
    Apply();
}

void LocalizationText::SetSource(std::function<std::string()> source) {
    _source = std::move(source);
    Refresh();
}

void LocalizationText::Refresh() {
    // SetSource can arrive before Start has run, so the label is looked up here as well.
    if (!_text) _text = gameObject().GetComponent<Engine::Text>();
    // Revisions start at 0 and count up, so -1 matches none of them and Apply has to build again.
    _builtRevision = -1;
    Apply();
}

void LocalizationText::Show(Engine::Text* label, std::function<std::string()> source) {
    if (!label) return;
    // Without the component the source runs just once, and the label does not follow later
    // language changes.
    if (auto* localized = label->gameObject().GetComponent<LocalizationText>())
        localized->SetSource(std::move(source));
    else
        label->SetText(source());
}

// Built once per language (and per Refresh); every frame only compares, so a label costs no allocation.
void LocalizationText::Build() {
    const LocalizationManager& texts = LocalizationManager::GetInstance();
    _builtRevision = texts.revision();
    if (_source) {
        _wanted = _source();
        return;
    }
    const std::string* value = texts.GetValue(key);
    _wanted = icon.empty() ? std::string() : "<sprite=\"" + icon + "\" index=0> ";
    // A key without a text also drops the icon prefix, leaving the label empty.
    if (value)
        _wanted += *value;
    else
        _wanted.clear();
}

void LocalizationText::Apply() {
    if (!_text) return;
    if (_builtRevision != LocalizationManager::GetInstance().revision()) Build();
    // Compared with the label itself, so a text set directly by other code is overwritten on the
    // next Update.
    if (_text->text() != _wanted) _text->SetText(_wanted);
}

}  // namespace Game::Publishing
