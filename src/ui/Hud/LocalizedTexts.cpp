#include "ui/Hud/LocalizedTexts.h"

#include "core/Utilities/TimeSpan.h"
#include "publisher/LocalizationManager.h"

namespace Game::UI::Hud {

std::string LocalizedDuration(float seconds) {
    const Core::TimeSpan span = Core::TimeSpan::FromSeconds(seconds);
    // Whole hours, days included: a day's cooldown reads 24 hours, not 0.
    const int hours = span.Days() * 24 + span.Hours(), minutes = span.Minutes(), secs = span.Seconds();
    // Chinese units close up on the numbers ("5分3秒"); English parts are spaced.
    const std::string_view gap = Publishing::LocalizationManager::IsEnglish() ? " " : "";
    std::string text;
    auto add = [&](const char* key, int value) {
        if (!text.empty()) text += gap;
        text += Publishing::LocalizationManager::Format(key, {std::to_string(value)});
    };
    if (hours != 0) add("duration_hours", hours);
    if (minutes != 0) add("duration_minutes", minutes);
    if (secs != 0 || text.empty()) add("duration_seconds", secs);
    return text;
}

}  // namespace Game::UI::Hud
