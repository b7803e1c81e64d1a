#pragma once
// This folder's classes, declared for headers that only name them.

namespace Game::UI {

class HudManager;
template <class TView = void>
class Mediator;

}  // namespace Game::UI
