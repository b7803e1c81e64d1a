/*
 * Represents a duration as one 64-bit tick count, from which components, totals, arithmetic and
 * comparisons are derived. Factories convert other units to ticks; component getters return whole
 * parts, while the Total getters express the entire span in one unit with its fraction.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/platform/DateTime.h"

namespace Game::Core {

// A signed duration in 100-ns ticks, like the difference of two Engine::DateTime values. Components are
// truncated toward zero and carry the span's sign (-90 s has Minutes -1 and Seconds -30).
struct TimeSpan {
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerMinute = kTicksPerSecond * 60;
    static constexpr int64_t kTicksPerHour = kTicksPerMinute * 60;
    static constexpr int64_t kTicksPerDay = kTicksPerHour * 24;

    int64_t ticks = 0;

    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan{ticks}; }
    // Rounded to the nearest millisecond.
    static TimeSpan FromSeconds(double seconds) {
        // 1.2346 s becomes 1235 ms, or 12'350'000 ticks.
        return TimeSpan{int64_t(std::llround(seconds * 1000.0)) * kTicksPerMillisecond};
    }
    static constexpr TimeSpan FromHMS(int hours, int minutes, int seconds) {
        // The 64-bit constants widen each product. Parts may exceed their usual range: 0, 90, 0
        // reads back as 1 hour 30 minutes.
        return TimeSpan{hours * kTicksPerHour + minutes * kTicksPerMinute + seconds * kTicksPerSecond};
    }
    static constexpr TimeSpan Between(const Engine::DateTime& from, const Engine::DateTime& to) {
        // Negative when to is earlier than from.
        return TimeSpan{to.ticks - from.ticks};
    }

    constexpr int Days() const { return int(ticks / kTicksPerDay); }
    // Divides to whole hours first, then removes full days: 90061 s is 25 hours, so Hours is 1 and
    // Days is 1.
    constexpr int Hours() const { return int(ticks / kTicksPerHour % 24); }
    constexpr int Minutes() const { return int(ticks / kTicksPerMinute % 60); }
    constexpr int Seconds() const { return int(ticks / kTicksPerSecond % 60); }
    constexpr int Milliseconds() const { return int(ticks / kTicksPerMillisecond % 1000); }
    constexpr double TotalSeconds() const { return double(ticks) / kTicksPerSecond; }
    constexpr double TotalMinutes() const { return double(ticks) / kTicksPerMinute; }
    // Keeps the fraction and the days: 36 h 30 min gives 36.5.
    constexpr double TotalHours() const { return double(ticks) / kTicksPerHour; }

    constexpr TimeSpan operator-() const { return TimeSpan{-ticks}; }
    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan{ticks + o.ticks}; }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan{ticks - o.ticks}; }
    // Compares ticks, and the defaulted form supplies == as well.
    constexpr auto operator<=>(const TimeSpan&) const = default;
};

}  // namespace Game::Core
