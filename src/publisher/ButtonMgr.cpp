/*
 * Shows or hides a button according to the release channel and passes its press on to the live
 * Constant. Start hides the object and brings it back only when a Constant exists and IsShown
 * accepts the button's name. A press runs OnClick, which covers the names that map to a Constant
 * call, and then the second listener chosen by sceneAction, if one was set. The click handlers
 * look Constant::instance up again at press time instead of keeping the pointer from Start.
 */
#include "publisher/ButtonMgr.h"

#include "engine/platform/EngineLog.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldBinder.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "publisher/Constant.h"
#include "publisher/LocalizationManager.h"

SHELFMATCH_COMPONENT(ButtonMgr);

void ButtonMgr::Bind(Engine::FieldBinder& b) {
    b.Field("name", name);
    b.Optional("sceneAction", sceneAction);
    // An empty sceneAction is valid and means that the button has no second listener.
    if (!sceneAction.empty() && sceneAction != "clickReward" && sceneAction != "changeLang")
        b.Fail("sceneAction", "expected \"clickReward\" or \"changeLang\", not \"" + sceneAction + "\"");
}

void ButtonMgr::Awake() {
    btn = gameObject().GetComponent<Engine::Button>();
}

void ButtonMgr::Start() {
    if (btn) {
        btn->onClick.AddListener(this, &ButtonMgr::OnClick);
        if (sceneAction == "clickReward") btn->onClick.AddListener(this, &ButtonMgr::clickReward);
        if (sceneAction == "changeLang") btn->onClick.AddListener(this, &ButtonMgr::changeLang);
    }
    // Hidden first, so that both early returns below leave the button invisible.
    gameObject().SetActive(false);
    if (!Constant::instance) {
        Engine::EngineLog::Write(Engine::LogLevel::Warning,
                                 "ButtonMgr " + gameObject().Path() + ": no live Constant");
        return;
    }
    if (!IsShown()) return;
    gameObject().SetActive(true);
    if (name == BTN::AGE) ShowAgePicture();
}

bool ButtonMgr::IsShown() const {
    // Needs a live Constant: Start checks the pointer before it calls this.
    Constant& c = *Constant::instance;
    switch (name) {
        case BTN::REWARD:
            return c.getReward();
        case BTN::MOREGAME:
            return c.getChannel() == "oppo";
        case BTN::YINSI:
            return c.getChannel() != "none" && c.getChannel() != "overseas";
        case BTN::KEFU:
            return c.getChannel() == "oppo" || c.getChannel() == "vivo" || c.getChannel() == "hwedu";
        case BTN::EXIT:
            return true;
        case BTN::AGE:
            return c.getChannel() != "overseas";
        case BTN::LANG:
            return c.getChannel() == "hw";
        case BTN::INSTALL:
        case BTN::NATIVEICON:
            return false;
    }
    // Reached only by a value outside the listed cases, which stays hidden too.
    return false;
}

void ButtonMgr::ShowAgePicture() {
    auto* image = gameObject().GetComponent<Engine::Image>();
    if (!image) return;
    // A missing picture leaves the button's own artwork (the override is cleared).
    if (auto picture = Engine::Resources::Load<Engine::Sprite>(kAgePictures +
                                                               std::to_string(Constant::instance->getAge())))
        image->SetSprite(std::move(picture));
}

void ButtonMgr::OnClick() {
    Constant* c = Constant::instance;
    if (!c) return;
    switch (name) {
        case BTN::MOREGAME:
            c->moreGame();
            break;
        case BTN::YINSI:
            c->clickYS();
            break;
        case BTN::KEFU:
            c->clickKF();
            break;
        case BTN::EXIT:
            c->exit();
            break;
        // REWARD and LANG have no call here; such a button gets its effect through sceneAction,
        // "clickReward" or "changeLang".
        default:
            break;
    }
}

void ButtonMgr::clickReward() {
    if (Constant::instance)
        Constant::instance->openVideo(
            [] { Engine::EngineLog::Write(Engine::LogLevel::Info, "激励回调成功"); });
}

void ButtonMgr::changeLang() {
    // A toggle that treats anything but Chinese as English: "zh" gives "en", while "en" or an
    // unknown value gives "zh".
    const std::string next = Engine::Prefs::GetString("lang") == LocalizationManager::chinese
                                 ? LocalizationManager::english
                                 : LocalizationManager::chinese;
    // Stored before GetInstance, so that an instance created by the next line finds the new
    // language already in place.
    Engine::Prefs::SetString("lang", next);
    LocalizationManager::GetInstance().setLang(next);
}
