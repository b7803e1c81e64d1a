// The stored date text: a text either reads as no date or as a date whose own text reads back to the
// same instant, and whose calendar fields are in range.
#include "FuzzSupport.h"
#include "game/Domain/TickDate.h"

using Game::Domain::TickDate;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::QuietLog();
    const std::string text = Fuzz::Text(data, size);
    auto date = TickDate::Parse(text);
    if (!date) return 0;
    const std::string again = TickDate::ToText(*date);
    auto back = TickDate::Parse(again);
    FUZZ_CHECK("tickdate", back.has_value(), "own text does not parse: " + again);
    FUZZ_CHECK("tickdate", back->ticks == date->ticks, "instant moved: " + text + " -> " + again);
    FUZZ_CHECK("tickdate", TickDate::ToText(*back) == again, "text not stable: " + again);
    FUZZ_CHECK("tickdate",
               date->Month() >= 1 && date->Month() <= 12 && date->Day() >= 1 && date->Day() <= 31 &&
                   date->Hour() >= 0 && date->Hour() < 24 && date->Second() >= 0 && date->Second() < 60,
               "calendar fields out of range: " + date->ToIsoString());
    // The pacing and shop code add at most a year to a stored date.
    const auto later = date->AddSeconds(366.0 * 86400.0);
    FUZZ_CHECK("tickdate", later.ticks >= date->ticks, "adding time went back: " + text);
    return 0;
}
