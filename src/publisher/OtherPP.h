#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace Engine {
class Button;
class FieldBinder;
class SceneObject;
class Text;
}  // namespace Engine

// The privacy consent panel with its two policy windows. Accepting hides the panel (nothing is stored,
// so it shows again next time), refusing quits. The user agreement opens in the browser, and only
// from an https address.
class OtherPP : public Engine::Component {
public:
    Engine::SceneObject* PrivacyPanel = nullptr;
    Engine::SceneObject* YSZCWindows = nullptr;
    Engine::Button* YSZCBtn = nullptr;
    Engine::Button* CloseYSZ = nullptr;
    Engine::SceneObject* QDWindows = nullptr;
    Engine::Button* QDBtn = nullptr;
    Engine::Button* CloseQD = nullptr;
    Engine::Text* YsWord = nullptr;
    // The panel's own buttons, bound to the operations below.
    Engine::Button* yesButton = nullptr;
    Engine::Button* noButton = nullptr;
    Engine::Button* agreementButton = nullptr;
    Engine::Button* privacyButton = nullptr;
    Engine::Button* qdButton = nullptr;

    void Bind(Engine::FieldBinder& b);
    void Awake() override;

    void YesButon();
    void NoButon();
    void OnAgreement();
    void OnPrivacy();
    void OnQD();

    // Whether `url` may be opened as the user agreement: an https address the device accepts.
    static bool IsAgreementUrl(const std::string& url);
};
