// Minimal until its screen/module lands.
#pragma once

namespace Game::Modules {

// The per-level hub of flying sprites (stars flying to their counter); created by the play state.
class UISpriteManager {
public:
    void Dispose() {}
};

}  // namespace Game::Modules
