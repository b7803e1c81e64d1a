#pragma once
#include <cstdint>
#include <string>

namespace Engine {

// A calendar date and time as 100-nanosecond ticks since 0001-01-01 00:00:00 (proleptic Gregorian),
// in the device's local zone unless made with Utc().
struct DateTime {
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = kTicksPerSecond * 86'400;

    int64_t ticks = 0;
    bool utc = false;

    static DateTime FromTicks(int64_t ticks, bool utc = false) { return DateTime{ticks, utc}; }
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              bool utc = false);
    // The current local / UTC time from the engine's date clock (simulated in the headless backend).
    static DateTime Now();
    static DateTime UtcNow();
    static DateTime MinValue() { return DateTime{0, false}; }

    DateTime ToUniversal() const;  // local -> UTC with the current zone offset
    DateTime ToLocal() const;      // UTC -> local with the current zone offset

    DateTime AddSeconds(double seconds) const;
    double SecondsSince(const DateTime& other) const { return double(ticks - other.ticks) / kTicksPerSecond; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    std::string ToIsoString() const;  // "YYYY-MM-DD hh:mm:ss"

    auto operator<=>(const DateTime& o) const { return ticks <=> o.ticks; }
    bool operator==(const DateTime& o) const { return ticks == o.ticks; }
};

}  // namespace Engine
