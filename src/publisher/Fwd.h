#pragma once
// This folder's classes, declared for headers that only name them.

namespace Game::Publishing {

class PublisherBridge;

}  // namespace Game::Publishing
