#pragma once
#include <string>

namespace Game::Core {

class MathUtil {
public:
    // Seconds as "1hr 3min 3sec": zero parts are left out, a part followed by another keeps its trailing
    // space ("1hr 3min "), whole days are dropped, and 0 gives "0sec".
    static std::string TimeToHMS(float value);
    // The next multiple of roundTo above number; an exact multiple still gains a whole roundTo (30, 3 -> 33).
    static int RoundUpMultiple(int number, int roundTo);
};

}  // namespace Game::Core
