#include "gameplay/GameView.h"

#include "engine/platform/Device.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Canvas.h"
#include "game/GameConstants.h"
#include "gameplay/Level/EnvironmentView.h"
#include "gameplay/TouchManager.h"

namespace Game::UI {

void GameView::SetAspectRatioFitters() {
    if (!GameConstants::IsDebugIPad()) {
        Engine::Device::SetOrientation(Engine::ScreenOrientation::Portrait);
        return;
    }
    Engine::Device::SetOrientation(Engine::ScreenOrientation::AutoRotation);
    const bool landscape = Engine::Screen::height() < Engine::Screen::width();
    for (Engine::AspectRatioFitter* fitter : AspectRatioFitters) {
        if (!fitter) continue;
        fitter->SetAspectMode(landscape ? Engine::AspectRatioFitter::AspectMode::WidthControlsHeight
                                        : Engine::AspectRatioFitter::AspectMode::HeightControlsWidth);
        fitter->SetAspectRatio(landscape ? _ratioLanscape : _ratioPortrait);
    }
}

void GameView::Bind(Engine::FieldBinder& b) {
    b.ObjectRefs("Huds", Huds, true);
    b.Ref("TouchManager", TouchManager, true);
    b.Ref("Camera", Camera, true);
    b.Ref("Canvas", Canvas, true);
    b.Ref("Environment", Environment, true);
    b.Refs("AspectRatioFitters", AspectRatioFitters);
}

SHELFMATCH_COMPONENT(Game::UI::GameView);

}  // namespace Game::UI
