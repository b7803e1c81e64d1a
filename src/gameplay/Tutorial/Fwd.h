#pragma once
// This folder's classes, declared for headers that only name them.

namespace Game::Tutorial {

class TutorialManager;

}  // namespace Game::Tutorial
