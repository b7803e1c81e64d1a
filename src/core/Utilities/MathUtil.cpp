/*
 * Formats seconds through TimeSpan's components and steps integers up to a multiple.
 */
#include "core/Utilities/MathUtil.h"

#include <stdexcept>

#include "core/Utilities/TimeSpan.h"

namespace Game::Core {

std::string MathUtil::TimeToHMS(float value) {
    // FromSeconds rounds to milliseconds before the parts are cut: 59.9996 becomes a full minute,
    // "1min ".
    const TimeSpan span = TimeSpan::FromSeconds(value);
    const int hours = span.Hours(), minutes = span.Minutes(), seconds = span.Seconds();
    std::string h = hours != 0 ? std::to_string(hours) + "hr " : std::string();
    std::string m = minutes != 0 ? std::to_string(minutes) + "min " : std::string();
    std::string s =
        seconds != 0 || (h.empty() && m.empty()) ? std::to_string(seconds) + "sec" : std::string();
    return h + m + s;
}

int MathUtil::RoundUpMultiple(int number, int roundTo) {
    if (roundTo == 0) throw std::invalid_argument("MathUtil.RoundUpMultiple: roundTo is 0");
    // Integer division drops the remainder before the step up: 31, 3 gives (10 + 1) * 3 = 33.
    return (number / roundTo + 1) * roundTo;
}

}  // namespace Game::Core
