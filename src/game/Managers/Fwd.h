#pragma once
// This folder's classes, declared for headers that only name them.

namespace Game::Managers {

class GameManager;
class ResourcesManager;

}  // namespace Game::Managers
