#pragma once
// This folder's classes, declared for headers that only name them.

namespace Game::Gameplay {

class GameView;
class LevelManager;
class LevelModel;
class TouchManager;

}  // namespace Game::Gameplay
