/*
 * Checks the text form of dates, a signed 64-bit number in decimal that stands for an instant,
 * whatever zone it was written in. Each test that depends on the zone pins it with ZoneScope,
 * because both encoding a local time and reading it back use the current offset.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/platform/Clocks.h"
#include "engine/platform/DateTime.h"
#include "game/Domain/TickDate.h"

using Engine::DateTime;
using Game::Domain::TickDate;

namespace {
// Pins the zone offset for one test and restores the previous clock source afterwards.
struct ZoneScope {
    // Holds ownership of the replaced source until the destructor hands it back.
    std::unique_ptr<Engine::IClockSource> previous;
    explicit ZoneScope(int offsetSeconds) {
        previous = Engine::Clocks::SetSource(std::make_unique<Engine::SimulatedClockSource>(
            DateTime::FromCivil(2024, 6, 1, 12, 0, 0, true).ticks, offsetSeconds));
    }
    ~ZoneScope() { Engine::Clocks::SetSource(std::move(previous)); }
};
}  // namespace

TEST(TickDate, SameInstantEncodesToTheSameTextInEveryZone) {
    const DateTime utc = DateTime::FromCivil(2024, 1, 1, 0, 0, 0, true);
    for (int offset : {0, 8 * 3600, -5 * 3600, 5 * 3600 + 1800, 14 * 3600, -12 * 3600}) {
        ZoneScope zone(offset);
        const DateTime local = utc.ToLocal();
        // Adding 2^63 to this number gives 638396640000000000, the UTC ticks of 2024-01-01 at
        // 10,000,000 ticks a second.
        EXPECT_EQ(TickDate::ToText(local), "-8584975396854775808") << "offset " << offset;
        EXPECT_EQ(TickDate::Encode(local), TickDate::Encode(utc));
    }
}

TEST(TickDate, KnownLocalDatesAndTheirReading) {
    struct Case {
        int offset;
        int y, mo, d, h, mi, s;
        const char* text;
    };
    const Case cases[] = {
        // Local midnight in UTC+8 is 16:00 the day before in UTC.
        {8 * 3600, 2024, 1, 1, 0, 0, 0, "-8584975684854775808"},
        {-5 * 3600, 2024, 1, 1, 0, 0, 0, "-8584975216854775808"},
        {0, 2001, 9, 9, 1, 46, 40, "-8592016068854775808"},
    };
    for (const Case& c : cases) {
        ZoneScope zone(c.offset);
        // In UTC+8 this midnight is 28,800 s earlier in UTC, so the first text is 288,000,000,000
        // below the one for UTC midnight.
        const DateTime local = DateTime::FromCivil(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(TickDate::ToText(local), c.text);
        auto back = TickDate::Parse(c.text);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->ticks, local.ticks);
        EXPECT_FALSE(back->utc);
    }
}

TEST(TickDate, ReadingAppliesTheCurrentZone) {
    std::string text;
    {
        // The inner block ends this zone before the next is pinned, so the text is written at +8
        // and read at -3: 01:00 UTC becomes 22:00 the day before.
        ZoneScope zone(8 * 3600);
        text = TickDate::ToText(DateTime::FromCivil(2024, 1, 1, 9, 0, 0));  // 01:00 UTC
    }
    ZoneScope zone(-3 * 3600);
    EXPECT_EQ(TickDate::Parse(text)->ToIsoString(), "2023-12-31 22:00:00");
}

TEST(TickDate, EarliestLocalTimeEastOfUtcRoundTrips) {
    // Moved eight hours back to UTC, the earliest local time falls before the first day, and the
    // encoding still has to carry it.
    ZoneScope zone(8 * 3600);
    const DateTime min = DateTime::MinValue();
    EXPECT_EQ(TickDate::Decode(TickDate::Encode(min)).ticks, min.ticks);
}

// Found by fuzzing: the top of the 62-bit range read in UTC used to give a time before year 1
// ("0001-01-01 00:-1:-5").
TEST(TickDate, NoTextReadsAsADateBeforeTheFirstDay) {
    // These are valid numbers, so parsing must succeed, yet the resulting ticks may not be
    // negative in any of the zones.
    for (int offset : {0, -12 * 3600, 14 * 3600}) {
        ZoneScope zone(offset);
        for (const char* text :
             {"9223372036203775807", "4611686018427387903", "-1", "-4611686018427387905"}) {
            auto date = TickDate::Parse(text);
            ASSERT_TRUE(date.has_value()) << text;
            EXPECT_GE(date->ticks, 0) << text << " at offset " << offset;
            EXPECT_GE(date->Minute(), 0) << text;
        }
    }
}

TEST(TickDate, MalformedTextIsRejected) {
    // Covers missing digits, trailing characters and a number too large for 64 bits.
    for (const char* text : {"", "abc", "12x", " ", "99999999999999999999", "-"})
        EXPECT_FALSE(TickDate::Parse(text).has_value()) << '"' << text << '"';
}
