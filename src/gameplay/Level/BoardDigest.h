#pragma once
#include <string>
#include "gameplay/Fwd.h"
#include "gameplay/Level/Fwd.h"

namespace Game::Level {

// A short text that tells two boards apart: the level's number, stars and remaining time, and a
// hash of every good's kind by shelf, front slot and layer holder. Replays compare it at level ends.
std::string BoardDigest(const LevelView& level, const Gameplay::LevelModel& model);

}  // namespace Game::Level
