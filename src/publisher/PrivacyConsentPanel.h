#pragma once
#include <string>

#include "engine/Fwd.h"
#include "engine/scene/Component.h"

namespace Game::Publishing {

// The privacy consent panel with its two policy windows. Accepting hides the panel (nothing is stored,
// so it shows again next time), refusing quits. The user agreement opens in the browser, and only
// from an https address.
class PrivacyConsentPanel : public Engine::Component {
public:
    Engine::SceneObject* PrivacyPanel = nullptr;
    Engine::SceneObject* PrivacyPolicyWindow = nullptr;
    Engine::Button* PrivacyPolicyOkButton = nullptr;
    Engine::Button* PrivacyPolicyCloseButton = nullptr;
    Engine::SceneObject* DataListWindow = nullptr;
    Engine::Button* DataListOkButton = nullptr;
    Engine::Button* DataListCloseButton = nullptr;
    Engine::Text* PrivacyText = nullptr;
    // The panel's own buttons, bound to the operations below.
    Engine::Button* yesButton = nullptr;
    Engine::Button* noButton = nullptr;
    Engine::Button* agreementButton = nullptr;
    Engine::Button* privacyButton = nullptr;
    Engine::Button* dataListButton = nullptr;

    void Bind(Engine::FieldBinder& b);
    void Awake() override;

    void YesButton();
    void NoButton();
    void OnAgreement();
    void OnPrivacy();
    void OnDataList();

    // Whether `url` may be opened as the user agreement: an https address the device accepts.
    static bool IsAgreementUrl(const std::string& url);
};

}  // namespace Game::Publishing
