/*
 * Converts between tick counts and calendar fields. FromCivil turns a date into days and then
 * ticks; Year, Month and Day reverse that through CivilFromDays, while the time of day comes from
 * remainders. Now, UtcNow and the zone conversions read Clocks::Source(), so an installed
 * simulated clock drives them too. The utc flag says which zone the ticks are in, and comparisons
 * ignore it.
 */
#include "engine/platform/DateTime.h"

#include <cstdio>

#include "engine/platform/Clocks.h"

namespace Engine {
namespace {
// Days from 0001-01-01 to the given civil date (Howard Hinnant's algorithm, shifted to year 1).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March here, which puts the leap day last; January and February belong
    // to the year before.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    // Day of the March-based year: March 1 gives 0 and April 1 gives (153 + 2) / 5 = 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146097 days, and 719468 is the number of days from 0000-03-01 to
    // 1970-01-01.
    const int64_t daysSince1970 = era * 146097 + int64_t(doe) - 719468;
    return daysSince1970 + 719162;  // 0001-01-01 is 719162 days before 1970-01-01
}
void CivilFromDays(int64_t days, int& year, int& month, int& day) {
    // Moves the origin to 0000-03-01: day 0 becomes 306, which the steps below turn into year 1,
    // month 1, day 1.
    int64_t z = days - 719162 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = int64_t(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    year = int(y + (m <= 2));
    month = int(m);
    day = int(d);
}
}  // namespace

// Hour, minute and second are simply added, so hour 24 gives midnight of the next day.
DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second, bool utc) {
    int64_t days = DaysFromCivil(year, unsigned(month), unsigned(day));
    int64_t secs = days * 86400 + int64_t(hour) * 3600 + int64_t(minute) * 60 + second;
    return DateTime{secs * kTicksPerSecond, utc};
}

DateTime DateTime::UtcNow() {
    return DateTime{Clocks::Source().UtcNowTicks(), true};
}
DateTime DateTime::Now() {
    return UtcNow().ToLocal();
}

// With an offset of 28800 seconds, 20:00 local becomes 12:00 UTC. A value already in UTC is
// returned unchanged, so repeated calls do not shift it again.
DateTime DateTime::ToUniversal() const {
    if (utc) return *this;
    return DateTime{ticks - int64_t(Clocks::Source().UtcOffsetSeconds()) * kTicksPerSecond, true};
}
DateTime DateTime::ToLocal() const {
    if (!utc) return *this;
    return DateTime{ticks + int64_t(Clocks::Source().UtcOffsetSeconds()) * kTicksPerSecond, false};
}

// The cast drops fractions of a tick; negative seconds go back in time.
DateTime DateTime::AddSeconds(double seconds) const {
    return DateTime{ticks + int64_t(seconds * double(kTicksPerSecond)), utc};
}

int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(ticks / kTicksPerDay, y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(ticks / kTicksPerDay, y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(ticks / kTicksPerDay, y, m, d);
    return d;
}
int DateTime::Hour() const {
    return int((ticks % kTicksPerDay) / (kTicksPerSecond * 3600));
}
int DateTime::Minute() const {
    return int((ticks % (kTicksPerSecond * 3600)) / (kTicksPerSecond * 60));
}
int DateTime::Second() const {
    return int((ticks % (kTicksPerSecond * 60)) / kTicksPerSecond);
}

std::string DateTime::ToIsoString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(),
                  Second());
    return buf;
}

}  // namespace Engine
