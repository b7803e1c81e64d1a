/*
 * Fits the interface and the camera to the screen. Awake sets the orientation, remembers where the
 * camera starts and picks the canvas scaling; FrameWall hands over the wall to show. Update
 * repeats the fit when the screen size differs from the one last framed, in a fixed order: canvas
 * scaling, canvas layout, camera.
 */
#include "gameplay/GameView.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include "engine/platform/Device.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Canvas.h"
#include "game/GameConstants.h"
#include "gameplay/Level/EnvironmentView.h"
#include "gameplay/Level/LevelView.h"
#include "gameplay/TouchManager.h"

namespace Game::Gameplay {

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

void GameView::Awake() {
    SetAspectRatioFitters();
    // Frame starts from this position on each run, so it has to be read before any framing moves
    // the camera.
    if (Camera) _cameraHome = Camera->transform().position();
    FitCanvas();
}

void GameView::FitCanvas() {
    if (!Canvas) return;
    const float w = float(Engine::Screen::width()), h = float(Engine::Screen::height());
    if (w <= 0 || h <= 0) return;
    const glm::vec2 ref = Canvas->referenceResolution;
    // 1 scales by height, 0 by width. With a 1080 x 1920 reference (0.5625), a 1200 x 1600 screen
    // (0.75) is wider and goes by height.
    Canvas->matchWidthOrHeight = w / h > ref.x / ref.y ? 1.0f : 0.0f;
}

void GameView::Update() {
    // Frame records the size before its early returns, so a missing wall or camera does not bring
    // the refit back every frame.
    if (Engine::Screen::width() == _framedWidth && Engine::Screen::height() == _framedHeight) return;
    FitCanvas();
    // Frame reads the canvas's scale factor through WallArea, so the layout is brought up to date
    // first.
    if (Canvas) Canvas->UpdateLayout();
    Frame();
}

glm::vec4 GameView::WallArea() const {
    const float w = float(Engine::Screen::width()), h = float(Engine::Screen::height());
    const float s = Canvas ? Canvas->scaleFactor() : 1.0f;
    const float bottom = kWallBottomReserve * s, top = kWallTopReserve * s, side = kWallSideMargin * s;
    // A 1080 x 1920 screen at scale 1 gives {24, 300, 1032, 1120}. The floor of one pixel keeps
    // Frame's divisions by width and height valid on very small screens.
    return {side, bottom, std::max(1.0f, w - 2.0f * side), std::max(1.0f, h - bottom - top)};
}

void GameView::FrameWall(const Level::LevelView* wall) {
    _wall = wall;
    Frame();
}

void GameView::Frame() {
    _framedWidth = Engine::Screen::width();
    _framedHeight = Engine::Screen::height();
    if (!Camera || !_wall || _framedWidth <= 0 || _framedHeight <= 0) return;
    const Engine::SceneObject* cabinet = _wall->gameObject().Find("Cabinet");
    const Engine::MeshRenderer* renderer = cabinet ? cabinet->GetComponent<Engine::MeshRenderer>() : nullptr;
    if (!renderer) return;
    const Engine::Bounds box = renderer->bounds();
    const glm::vec4 area = WallArea();
    const glm::vec2 areaCenter(area.x + 0.5f * area.z, area.y + 0.5f * area.w);

    Engine::Transform& camera = Camera->transform();
    // Starting from home makes the result independent of earlier framings.
    camera.SetPosition(_cameraHome);
    // Perspective size goes as one over the distance: scale the distance to the wall's front until the
    // projected box just fits, then slide sideways and up until it sits in the middle of the area.
    for (int pass = 0; pass < 4; ++pass) {
        glm::vec2 lo(1e9f), hi(-1e9f);
        // The three bits of i choose max or min for x, y and z: i = 5 takes max x, min y, max z.
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner(i & 1 ? box.max().x : box.min().x, i & 2 ? box.max().y : box.min().y,
                                   i & 4 ? box.max().z : box.min().z);
            const glm::vec3 p = Camera->WorldToScreenPoint(corner);
            lo = glm::min(lo, glm::vec2(p));
            hi = glm::max(hi, glm::vec2(p));
        }
        const glm::vec2 size = hi - lo;
        if (size.x <= 0 || size.y <= 0) return;
        // The tighter side decides. A 516 x 1400 box in a 1032 x 1120 area gives max(0.5, 1.25) =
        // 1.25, so the camera backs off to 1.25 times its distance; a value below 1 brings it
        // closer.
        const float k = std::max(size.x / area.z, size.y / area.w);
        const glm::vec3 front(box.center.x, box.center.y, box.min().z);
        const glm::vec3 pos = camera.position();
        const float distance = front.z - pos.z;
        // World units per pixel at the wall's front, from where the camera is now.
        const float unitsPerPixel =
            2.0f * distance * std::tan(glm::radians(Camera->fieldOfView) * 0.5f) / float(_framedHeight);
        // Moving the camera right moves the picture left, so a box right of the area's centre
        // needs a positive shift. The shift is measured at the old distance, and the box has
        // depth, so one pass is only approximate and the next corrects it.
        const glm::vec2 shift = (0.5f * (lo + hi) - areaCenter) * unitsPerPixel;
        camera.SetPosition(glm::vec3(pos.x + shift.x, pos.y + shift.y, front.z - distance * k));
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

SHELFMATCH_COMPONENT(Gameplay::GameView);

}  // namespace Game::Gameplay
