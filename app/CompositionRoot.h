#pragma once
// The game's composition root: what starts, in which order, and the phases every frame runs through.
// Components, scenes, managers and systems register themselves by name in their own layers; this file
// alone decides their order. Every program that runs the game calls ComposeGame() before its first frame.
#include <string>
#include <vector>

namespace App {

void ComposeGame();
// The scenes by index, first scene first: the health notice, the start screen, the game.
const std::vector<std::string>& SceneBuildOrder();

}  // namespace App
