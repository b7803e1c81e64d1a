/*
 * Decides in Start whether a publisher button is shown, and turns its clicks into calls on
 * Publisher. Awake finds the Button; Start attaches the listeners, hides the object and shows it
 * again only if IsShown agrees. A click runs OnClick, which picks the request by name, and also
 * the extra listener chosen by sceneAction, if there is one.
 */
#include "publisher/PublisherButton.h"

#include "engine/platform/EngineLog.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldBinder.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "publisher/LocalizationManager.h"
#include "publisher/Publisher.h"

namespace Game::Publishing {

SHELFMATCH_COMPONENT(PublisherButton);

void PublisherButton::Bind(Engine::FieldBinder& b) {
    b.Field("name", name);
    b.Optional("sceneAction", sceneAction);
    // Start compares these texts exactly, so a misspelt one would attach nothing; it is reported
    // here instead. Empty means no extra listener.
    if (!sceneAction.empty() && sceneAction != "clickReward" && sceneAction != "changeLang")
        b.Fail("sceneAction", "expected \"clickReward\" or \"changeLang\", not \"" + sceneAction + "\"");
}

void PublisherButton::Awake() {
    btn = gameObject().GetComponent<Engine::Button>();
}

void PublisherButton::Start() {
    if (btn) {
        btn->onClick.AddListener(this, &PublisherButton::OnClick);
        if (sceneAction == "clickReward") btn->onClick.AddListener(this, &PublisherButton::clickReward);
        if (sceneAction == "changeLang") btn->onClick.AddListener(this, &PublisherButton::changeLang);
    }
    // Hidden first, so the early returns below leave the button hidden. Publisher::Awake sets the
    // instance, so it has to run before this.
    gameObject().SetActive(false);
    if (!Publisher::instance) {
        Engine::EngineLog::Write(Engine::LogLevel::Warning,
                                 "PublisherButton " + gameObject().Path() + ": no live Publisher");
        return;
    }
    if (!IsShown()) return;
    gameObject().SetActive(true);
    if (name == BTN::AGE) ShowAgePicture();
}

// Call this only with a live Publisher; Start checks that first. On Android outside test mode,
// channel "vivo" shows PRIVACY, SERVICE, EXIT and AGE but not MOREGAME or LANG. In test mode the
// channel reads "none", so only EXIT and AGE remain.
bool PublisherButton::IsShown() const {
    Publisher& c = *Publisher::instance;
    switch (name) {
        // The reward, more-games, privacy and service buttons open the layer's own pages; where there is
        // no layer (desktop) they would do nothing visible, so they are not offered there.
        case BTN::REWARD:
            return c.getReward() && c.HasLayer();
        case BTN::MOREGAME:
            return c.getChannel() == "oppo" && c.HasLayer();
        case BTN::PRIVACY:
            return c.getChannel() != "none" && c.getChannel() != "overseas" && c.HasLayer();
        case BTN::SERVICE:
            return (c.getChannel() == "oppo" || c.getChannel() == "vivo" || c.getChannel() == "hwedu") &&
                   c.HasLayer();
        case BTN::EXIT:
            return true;
        case BTN::AGE:
            return c.getChannel() != "overseas";
        case BTN::LANG:
            // This is an exact match, so "hwedu" does not count.
            return c.getChannel() == "hw";
        case BTN::INSTALL:
        case BTN::NATIVEICON:
            return false;
    }
    return false;
}

// The picture's name is the age itself: test mode gives 18 and loads "My/Textrues/18", while off
// Android the stored nAge is used, 8 unless Bind set another.
void PublisherButton::ShowAgePicture() {
    auto* image = gameObject().GetComponent<Engine::Image>();
    if (!image) return;
    // A missing picture leaves the button's own artwork (the override is cleared).
    if (auto picture = Engine::Resources::Load<Engine::Sprite>(kAgePictures +
                                                               std::to_string(Publisher::instance->getAge())))
        image->SetSprite(std::move(picture));
}

void PublisherButton::OnClick() {
    Publisher* c = Publisher::instance;
    if (!c) return;
    switch (name) {
        case BTN::MOREGAME:
            c->moreGame();
            break;
        case BTN::PRIVACY:
            c->clickYS();
            break;
        case BTN::SERVICE:
            c->clickKF();
            break;
        case BTN::EXIT:
            c->exit();
            break;
        // REWARD and LANG end up here and do nothing; their work is left to the listener that
        // sceneAction adds.
        default:
            break;
    }
}

void PublisherButton::clickReward() {
    if (Publisher::instance)
        Publisher::instance->openVideo(
            [] { Engine::EngineLog::Write(Engine::LogLevel::Info, "激励回调成功"); });
}

// A stored value that is neither of the two languages switches to chinese.
void PublisherButton::changeLang() {
    const std::string next = Engine::Prefs::GetString("lang") == LocalizationManager::chinese
                                 ? LocalizationManager::english
                                 : LocalizationManager::chinese;
    LocalizationManager::GetInstance().setLang(next);
}

}  // namespace Game::Publishing
