/*
 * Connects the consent panel's buttons to its objects and to the platform. Bind fills the pointers
 * and Awake then attaches a listener to each button that is not null, so Bind has to run first.
 * The two windows are shown and hidden with SetActive, while quitting and opening the agreement go
 * through Application and Device. The player's answer is not kept in a member.
 */
#include "publisher/PrivacyConsentPanel.h"

#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/EngineLog.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldBinder.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "publisher/PublisherSettings.h"

namespace Game::Publishing {

SHELFMATCH_COMPONENT(PrivacyConsentPanel);

namespace {
void Hide(Engine::SceneObject* o) {
    if (o) o->SetActive(false);
}
void Show(Engine::SceneObject* o) {
    if (o) o->SetActive(true);
}
// A null button is skipped, so Awake can attach the rest without checking each one.
template <class F>
void OnClick(Engine::Button* b, F f) {
    if (b) b->onClick.AddListener(f);
}
}  // namespace

void PrivacyConsentPanel::Bind(Engine::FieldBinder& b) {
    b.ObjectRef("PrivacyPanel", PrivacyPanel, true);
    b.ObjectRef("PrivacyPolicyWindow", PrivacyPolicyWindow, true);
    b.Ref("PrivacyPolicyOkButton", PrivacyPolicyOkButton);
    b.Ref("PrivacyPolicyCloseButton", PrivacyPolicyCloseButton);
    b.ObjectRef("DataListWindow", DataListWindow, true);
    b.Ref("DataListOkButton", DataListOkButton);
    b.Ref("DataListCloseButton", DataListCloseButton);
    b.Ref("PrivacyText", PrivacyText);
    b.Ref("yesButton", yesButton);
    b.Ref("noButton", noButton);
    b.Ref("agreementButton", agreementButton);
    b.Ref("privacyButton", privacyButton);
    b.Ref("dataListButton", dataListButton);
}

// The listeners capture this and are not removed here, so the component must outlive any click on
// these buttons.
void PrivacyConsentPanel::Awake() {
    OnClick(PrivacyPolicyOkButton, [this] { Hide(PrivacyPolicyWindow); });
    OnClick(PrivacyPolicyCloseButton, [this] { Hide(PrivacyPolicyWindow); });
    OnClick(DataListOkButton, [this] { Hide(DataListWindow); });
    OnClick(DataListCloseButton, [this] { Hide(DataListWindow); });
    OnClick(yesButton, [this] { YesButton(); });
    OnClick(noButton, [this] { NoButton(); });
    OnClick(agreementButton, [this] { OnAgreement(); });
    OnClick(privacyButton, [this] { OnPrivacy(); });
    OnClick(dataListButton, [this] { OnDataList(); });
}

void PrivacyConsentPanel::YesButton() {
    Hide(PrivacyPanel);
}
void PrivacyConsentPanel::NoButton() {
    Engine::Application::Quit();
}
void PrivacyConsentPanel::OnPrivacy() {
    Show(PrivacyPolicyWindow);
}
void PrivacyConsentPanel::OnDataList() {
    Show(DataListWindow);
}

bool PrivacyConsentPanel::IsAgreementUrl(const std::string& url) {
    return url.rfind("https://", 0) == 0 && Engine::Device::IsOpenableURL(url);
}

void PrivacyConsentPanel::OnAgreement() {
    const std::string& url = PublisherSettings::Get().userAgreementUrl;
    // An address that was never configured is empty and ends here too, so the click only leaves a
    // warning.
    if (!IsAgreementUrl(url)) {
        Engine::EngineLog::Write(
            Engine::LogLevel::Warning,
            "User agreement not opened: the configured address is not an https URL ('" + url + "')");
        return;
    }
    Engine::Device::OpenURL(url);
}

}  // namespace Game::Publishing
