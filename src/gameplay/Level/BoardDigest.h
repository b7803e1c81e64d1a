#pragma once
#include <string>

namespace Game::Domain {
class LevelModel;
}

namespace Game::Level {

class LevelView;

// A short text that tells two boards apart: the level's number, stars and remaining time, and a
// hash of every good's kind by shelf, front slot and layer holder. Replays compare it at level ends.
std::string BoardDigest(const LevelView& level, const Domain::LevelModel& model);

}  // namespace Game::Level
