/*
 * Builds duration strings from the components and totals of a TimeSpan. Except in TimeToH, numbers
 * pass through Two, which pads them and drops the sign. Formats built on components lose larger
 * units: 25 h 5 min gives "01h 05m" from TimeToHM.
 */
#include "core/Utilities/DateUtils.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Game::Core {
namespace {
std::string Two(long long value) {
    char buffer[32];
    // The width is a minimum, so 123 prints in full as "123".
    std::snprintf(buffer, sizeof buffer, "%02lld", std::llabs(value));
    return buffer;
}
}  // namespace

const std::string& DateUtils::Culture() {
    static const std::string culture = "en-US";
    return culture;
}

std::string DateUtils::DateToMMSS(TimeSpan d) {
    return Two(d.Minutes()) + ":" + Two(d.Seconds());
}
std::string DateUtils::DateToHHMMSS(TimeSpan d) {
    return Two(d.Hours()) + ":" + Two(d.Minutes()) + ":" + Two(d.Seconds());
}
std::string DateUtils::DateToTotalHHMMSS(TimeSpan d) {
    return Two((long long)std::floor(d.TotalHours())) + ":" + Two(d.Minutes()) + ":" + Two(d.Seconds());
}
std::string DateUtils::TimeToMS(TimeSpan d) {
    return Two(d.Minutes()) + "m " + Two(d.Seconds()) + "s";
}
std::string DateUtils::TimeToHM(TimeSpan d) {
    return Two(d.Hours()) + "h " + Two(d.Minutes()) + "m";
}
std::string DateUtils::TimeToH(TimeSpan d) {
    return std::to_string(d.Hours()) + "h";
}
std::string DateUtils::TimeToM(TimeSpan d) {
    return Two(d.Minutes()) + "m";
}
std::string DateUtils::TimeToTotalHM(TimeSpan d) {
    if (d.Hours() != 0) return Two((long long)std::floor(d.TotalHours())) + "h " + Two(d.Minutes()) + "m";
    // Rounds up so a started minute still counts: 4 min 10 s gives "05m".
    return Two((long long)std::ceil(d.TotalMinutes())) + "m";
}
std::string DateUtils::TimeToHMS(TimeSpan d) {
    return Two(d.Hours()) + "h " + Two(d.Minutes()) + "m " + Two(d.Seconds()) + "s";
}

}  // namespace Game::Core
