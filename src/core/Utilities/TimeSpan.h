#pragma once
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/platform/DateTime.h"

namespace Game::Core {

// A signed duration in 100-ns ticks, like the difference of two Engine::DateTime values. Components are
// truncated toward zero and carry the span's sign (-90 s has Minutes -1 and Seconds -30).
struct TimeSpan {
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr int64_t TicksPerDay = TicksPerHour * 24;

    int64_t ticks = 0;

    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan{ticks}; }
    // Rounded to the nearest millisecond.
    static TimeSpan FromSeconds(double seconds) {
        return TimeSpan{int64_t(std::llround(seconds * 1000.0)) * TicksPerMillisecond};
    }
    static constexpr TimeSpan FromHMS(int hours, int minutes, int seconds) {
        return TimeSpan{hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond};
    }
    static constexpr TimeSpan Between(const Engine::DateTime& from, const Engine::DateTime& to) {
        return TimeSpan{to.ticks - from.ticks};
    }

    constexpr int Days() const { return int(ticks / TicksPerDay); }
    constexpr int Hours() const { return int(ticks / TicksPerHour % 24); }
    constexpr int Minutes() const { return int(ticks / TicksPerMinute % 60); }
    constexpr int Seconds() const { return int(ticks / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return int(ticks / TicksPerMillisecond % 1000); }
    constexpr double TotalSeconds() const { return double(ticks) / TicksPerSecond; }
    constexpr double TotalMinutes() const { return double(ticks) / TicksPerMinute; }
    constexpr double TotalHours() const { return double(ticks) / TicksPerHour; }

    constexpr TimeSpan operator-() const { return TimeSpan{-ticks}; }
    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan{ticks + o.ticks}; }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan{ticks - o.ticks}; }
    constexpr auto operator<=>(const TimeSpan&) const = default;
};

}  // namespace Game::Core
