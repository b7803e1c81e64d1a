#pragma once
// This folder's classes, declared for headers that only name them.

namespace Game::Config {

class GameConfig;
class GoodConfig;
class ToolConfig;

}  // namespace Game::Config
