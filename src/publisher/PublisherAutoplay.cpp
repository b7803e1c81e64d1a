/*
 * Counts down in Update and, when the time is up, clicks the first usable button of taps through
 * the event system at its screen centre. The order of taps is therefore the priority.
 */
#include "publisher/PublisherAutoplay.h"

#include "engine/platform/Application.h"
#include "engine/platform/EngineLog.h"
#include "engine/platform/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldBinder.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

SHELFMATCH_COMPONENT(PublisherAutoplay);

void PublisherAutoplay::Bind(Engine::FieldBinder& b) {
    b.Refs("taps", taps, true);
    b.Optional("interval", interval);
}

void PublisherAutoplay::Start() {
    if (Engine::Application::Setting("autoplay").empty()) SetEnabled(false);
    _wait = interval;
}

void PublisherAutoplay::Update() {
    // Unscaled time keeps the taps coming when game time is slowed or stopped.
    _wait -= Engine::Time::unscaledDeltaTime();
    if (_wait > 0) return;
    // Reset before the checks below, so a turn without a usable button also waits a full interval.
    // Overshoot is dropped: at 0.6 with frames of 0.25 s, the tap comes at 0.75 s.
    _wait = interval;
    auto* events = Engine::EventSystem::Current();
    if (!events) return;
    for (Engine::Button* b : taps) {
        if (!b || !b->IsInteractable()) continue;
        auto* rect = b->gameObject().GetComponent<Engine::RectTransform>();
        if (!rect) continue;
        const glm::vec2 point = rect->ScreenRect().center();
        Engine::EngineLog::Write(Engine::LogLevel::Info, "autoplay: tap " + b->gameObject().name());
        events->ClickAt(point);
        return;
    }
}
