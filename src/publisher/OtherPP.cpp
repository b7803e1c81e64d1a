/*
 * Handles the buttons of the privacy panel and of the two windows that open from it. Awake ties
 * the bound buttons to small handlers that show or hide those objects, quit the application or
 * open the user agreement. The agreement address comes from PublisherSettings and goes to the
 * device only after IsAgreementUrl has accepted it.
 */
#include "publisher/OtherPP.h"

#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/EngineLog.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldBinder.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "publisher/PublisherSettings.h"

SHELFMATCH_COMPONENT(OtherPP);

namespace {
void Hide(Engine::SceneObject* o) {
    if (o) o->SetActive(false);
}
void Show(Engine::SceneObject* o) {
    if (o) o->SetActive(true);
}
// Skips a null button, so Awake can list them all without testing them one by one.
template <class F>
void OnClick(Engine::Button* b, F f) {
    if (b) b->onClick.AddListener(f);
}
}  // namespace

void OtherPP::Bind(Engine::FieldBinder& b) {
    b.ObjectRef("PrivacyPanel", PrivacyPanel, true);
    b.ObjectRef("YSZCWindows", YSZCWindows, true);
    b.Ref("YSZCBtn", YSZCBtn);
    b.Ref("CloseYSZ", CloseYSZ);
    b.ObjectRef("QDWindows", QDWindows, true);
    b.Ref("QDBtn", QDBtn);
    b.Ref("CloseQD", CloseQD);
    b.Ref("YsWord", YsWord);
    b.Ref("yesButton", yesButton);
    b.Ref("noButton", noButton);
    b.Ref("agreementButton", agreementButton);
    b.Ref("privacyButton", privacyButton);
    b.Ref("qdButton", qdButton);
}

void OtherPP::Awake() {
    // YSZCBtn and CloseYSZ both close this window; privacyButton is the one that opens it. The QD
    // buttons below follow the same pattern, with qdButton as the opener.
    OnClick(YSZCBtn, [this] { Hide(YSZCWindows); });
    OnClick(CloseYSZ, [this] { Hide(YSZCWindows); });
    OnClick(QDBtn, [this] { Hide(QDWindows); });
    OnClick(CloseQD, [this] { Hide(QDWindows); });
    OnClick(yesButton, [this] { YesButon(); });
    OnClick(noButton, [this] { NoButon(); });
    OnClick(agreementButton, [this] { OnAgreement(); });
    OnClick(privacyButton, [this] { OnPrivacy(); });
    OnClick(qdButton, [this] { OnQD(); });
}

void OtherPP::YesButon() {
    // Accepting only hides the panel; this handler stores nothing.
    Hide(PrivacyPanel);
}
void OtherPP::NoButon() {
    Engine::Application::Quit();
}
void OtherPP::OnPrivacy() {
    Show(YSZCWindows);
}
void OtherPP::OnQD() {
    Show(QDWindows);
}

bool OtherPP::IsAgreementUrl(const std::string& url) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. It is case-sensitive, so a scheme in capitals is refused, and the device must also be
    // able to open the address.
    return url.rfind("https://", 0) == 0 && Engine::Device::IsOpenableURL(url);
}

void OtherPP::OnAgreement() {
    const std::string& url = PublisherSettings::Get().userAgreementUrl;
    // An empty address fails the prefix test too, so it ends in the warning and not in a call to
    // the device.
    if (!IsAgreementUrl(url)) {
        Engine::EngineLog::Write(
            Engine::LogLevel::Warning,
            "User agreement not opened: the configured address is not an https URL ('" + url + "')");
        return;
    }
    Engine::Device::OpenURL(url);
}
