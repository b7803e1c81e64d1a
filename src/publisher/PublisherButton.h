#pragma once
#include <string>

#include "engine/Fwd.h"
#include "engine/scene/Component.h"

namespace Game::Publishing {

// On each publisher button: shows or hides it by store channel and forwards its click to Publisher.
class PublisherButton : public Engine::Component {
public:
    enum class BTN {
        REWARD = 0,
        MOREGAME = 2,
        PRIVACY = 3,
        SERVICE = 4,
        EXIT = 5,
        AGE = 6,
        LANG = 7,
        INSTALL = 8,
        NATIVEICON = 9
    };

    BTN name = BTN::EXIT;
    Engine::Button* btn = nullptr;
    // The operation the scene binds to this button besides the click handler: "clickReward",
    // "changeLang" or none.
    std::string sceneAction;

    static constexpr const char* kAgePictures = "My/Textrues/";

    void Bind(Engine::FieldBinder& b);
    void Awake() override;
    void Start() override;

    void clickReward();
    void changeLang();

    // Whether the button is offered (the channel is asked afresh for each comparison).
    bool IsShown() const;

private:
    void OnClick();
    void ShowAgePicture();
};

}  // namespace Game::Publishing
