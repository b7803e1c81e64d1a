#pragma once
// This folder's classes, declared for headers that only name them.

namespace Game::Modules {

class EffectView;
class GoodsModule;
class SpriteView;
class ToolModel;
class ToolsModule;
class UISpriteManager;

}  // namespace Game::Modules
