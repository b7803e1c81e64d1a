#pragma once
// This folder's classes, declared for headers that only name them.

namespace Game::Level {

class EnvironmentView;
class GoodController;
class GoodSlotView;
class GoodView;
class GoodsLayerView;
class LevelView;
class ShelfView;

}  // namespace Game::Level
