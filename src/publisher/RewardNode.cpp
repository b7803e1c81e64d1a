/*
 * Carries rewards from the posting thread to the main thread: a post only raises an atomic
 * counter, and the next Update drains it, calling RewardSuccess once per post.
 */
#include "publisher/RewardNode.h"

#include "engine/platform/Application.h"
#include "engine/platform/EngineLog.h"
#include "engine/platform/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "publisher/Publisher.h"

namespace Game::Publishing {

SHELFMATCH_COMPONENT(RewardNode);

void RewardNode::Update() {
    // The exchange reads the count and zeroes it in one step, so a post landing during the loop is
    // kept for the next Update. With 3 posted, RewardSuccess runs three times.
    for (int n = _posted.exchange(0, std::memory_order_relaxed); n > 0; --n) RewardSuccess();
    // A stray key press must never wipe a player's progress, so release builds ignore it.
    if (Engine::Input::GetKeyDown(Engine::Key::Delete) && Engine::Application::isDevelopmentBuild()) {
        Engine::Prefs::DeleteAll();
        Engine::Prefs::Save();
        Engine::EngineLog::Write(Engine::LogLevel::Warning, "Delete key: every saved preference erased");
    }
}

void RewardNode::RewardSuccess() {
    Engine::EngineLog::Write(Engine::LogLevel::Info, "RewardSuccess");
    if (!Publisher::instance) {
        Engine::EngineLog::Write(Engine::LogLevel::Warning, "RewardSuccess: no live Publisher to reward");
        return;
    }
    Publisher::instance->rewardEvent.Invoke();
}

}  // namespace Game::Publishing
