#pragma once
// This folder's classes, declared for headers that only name them.

namespace Game::Bot {

class AutoPlayer;

}  // namespace Game::Bot
