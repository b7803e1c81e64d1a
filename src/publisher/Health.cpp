/*
 * Opens the run by choosing the language for the channel and then either skipping the health
 * notice or showing it for a set time. Start makes that choice; when the notice is shown it also
 * starts the countdown that Update runs down. Both routes end in DownHealth, which loads
 * NextScene.
 */
#include "publisher/Health.h"

#include "engine/platform/EngineLog.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldBinder.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "publisher/LocalizationManager.h"
#include "publisher/LocalizationText.h"
#include "publisher/Publisher.h"

namespace Game::Publishing {

SHELFMATCH_COMPONENT(Health);

namespace {
// The notice's label may sit inside a frame, so it is found by name at any depth.
Engine::SceneObject* FindNamed(Engine::SceneObject& root, const std::string& name) {
    // Depth first: a child's name is tested before its own subtree, and the root itself is not
    // compared.
    for (auto& child : root.children()) {
        if (child->name() == name) return child.get();
        if (auto* found = FindNamed(*child, name)) return found;
    }
    return nullptr;
}
}  // namespace

void Health::Bind(Engine::FieldBinder& b) {
    b.ObjectRef("health", health, true);
    b.Field("NextScene", NextScene);
}

void Health::Start() {
    // "none" also covers a missing Publisher. That sends Start down the skipping branch below, so
    // the notice branch can use Publisher::instance without a check.
    std::string channel = "none";
    if (Publisher::instance)
        channel = Publisher::instance->getChannel();
    else
        Engine::EngineLog::Write(Engine::LogLevel::Warning,
                                 "Health: no Publisher in the scene; notice skipped");

    // The language is set afresh at every start, before the notice shows its texts.
    const std::string lang =
        channel == "overseas" ? LocalizationManager::english : LocalizationManager::chinese;
    // Written straight to the preference, so a LocalizationManager created later finds the key and
    // does not choose a language itself.
    Engine::Prefs::SetString("lang", lang);
    // Texts already shown this run follow the reset too.
    if (auto* texts = LocalizationManager::Existing()) texts->setLang(lang);

    if (channel == "none" || channel == "overseas" || channel == "hwedu") {
        health->SetActive(false);
        DownHealth();
    } else {
        health->SetActive(true);
        if (auto* agency = FindNamed(*health, "Agency"); agency && agency->GetComponent<Engine::Text>())
            LocalizationText::Show(agency->GetComponent<Engine::Text>(),
                                   [holder = Publisher::instance->getRuanZhu()] {
                                       return LocalizationManager::Format("rights_holder", {holder});
                                   });
        else
            Engine::EngineLog::Write(Engine::LogLevel::Warning, "Health: the notice has no Agency label");
        _remaining = kNoticeSeconds;
    }
}

void Health::Update() {
    // A negative value means that no countdown runs, as when the notice was skipped.
    if (_remaining < 0) return;
    _remaining -= Engine::Time::deltaTime();
    if (_remaining <= 0) {
        // Back to idle before the load, so a further Update cannot load the scene twice. With
        // frames of 0.5 seconds, the sixth Update brings 3.0 down to 0 and gets here.
        _remaining = -1;
        DownHealth();
    }
}

void Health::DownHealth() {
    Engine::SceneManager::LoadScene(NextScene);
}

}  // namespace Game::Publishing
