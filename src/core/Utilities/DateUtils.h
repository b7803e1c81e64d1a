#pragma once
#include <string>

#include "core/Utilities/TimeSpan.h"

namespace Game::Core {

class DateUtils {
public:
    // The culture the formats follow; digits and separators are the same in every culture the game ships.
    static const std::string& Culture();

    // Minutes and seconds components as two digits each, "05:07"; hours are not shown and the sign is
    // dropped.
    static std::string DateToMMSS(TimeSpan date);
    static std::string DateToHHMMSS(TimeSpan date);
    static std::string DateToTotalHHMMSS(TimeSpan date);
    static std::string TimeToMS(TimeSpan date);
    static std::string TimeToHM(TimeSpan date);
    static std::string TimeToH(TimeSpan date);
    static std::string TimeToM(TimeSpan date);
    static std::string TimeToTotalHM(TimeSpan date);
    static std::string TimeToHMS(TimeSpan date);
};

}  // namespace Game::Core
