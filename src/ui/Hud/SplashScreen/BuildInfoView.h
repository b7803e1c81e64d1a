#pragma once
#include "engine/Fwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldBinder.h"

namespace Game::UI::Hud {

// The build line of the splash screen: version and build kind.
class BuildInfoView : public Engine::Component {
public:
    static constexpr const char* _infoFormat = "v{0} ({1})";

    void OnEnable() override;
    void Bind(Engine::FieldBinder& b);

private:
    Engine::Text* _buildInfoText = nullptr;
};

}  // namespace Game::UI::Hud
