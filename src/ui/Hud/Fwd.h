#pragma once
// This folder's classes, declared for headers that only name them.

namespace Game::UI::Hud {

class BuildInfoView;
class LevelClockView;
class ShopProductView;
class ToolSlotView;
class TutorialHandView;

}  // namespace Game::UI::Hud
