#pragma once
// This folder's classes, declared for headers that only name them.

namespace Game::Services {

class AdsManager;
class GameAnalyticManager;
class iOSAuthorizationTrackingManager;

}  // namespace Game::Services
