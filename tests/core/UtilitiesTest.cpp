/*
 * Checks the small helpers for text, rounding, colour, shuffling and easing, mostly through tables
 * of inputs and expected results. The tests are independent of each other; the shuffle test alone
 * touches shared state, the engine's random generator, which it seeds first so that its rounds
 * repeat from run to run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Utilities/ColorUtil.h"
#include "core/Utilities/DateUtils.h"
#include "core/Utilities/ListUtils.h"
#include "core/Utilities/MathUtil.h"
#include "engine/platform/Random.h"

using namespace Game::Core;

namespace {

// A part that is zero is left out but the space before it stays, hence "1min " for 60. Hours wrap
// after a day, so 25 hours read "1hr ". A value just under a minute, 59.9996, counts as the full
// minute, while 0.4 drops to "0sec".
TEST(MathUtil, TimeToHMS) {
    struct Case {
        float seconds;
        const char* text;
    } cases[] = {
        {3783, "1hr 3min 3sec"}, {3780, "1hr 3min "}, {60, "1min "},      {45, "45sec"},       {0, "0sec"},
        {25 * 3600, "1hr "},     {3600, "1hr "},      {3601, "1hr 1sec"}, {59.9996f, "1min "}, {0.4f, "0sec"},
    };
    for (auto& c : cases) EXPECT_EQ(MathUtil::TimeToHMS(c.seconds), c.text) << c.seconds;
}

// The result is strictly above the number: 30 with step 3 gives 33, not 30, and 0 gives 3. A step
// of zero is refused with an exception.
TEST(MathUtil, RoundUpMultiple) {
    struct Case {
        int number, roundTo, result;
    } cases[] = {{30, 3, 33}, {31, 3, 33}, {32, 3, 33}, {0, 3, 3}, {17, 5, 20}};
    for (auto& c : cases) EXPECT_EQ(MathUtil::RoundUpMultiple(c.number, c.roundTo), c.result) << c.number;
    EXPECT_THROW(MathUtil::RoundUpMultiple(4, 0), std::invalid_argument);
}

// Signs are dropped from the text, but they steer the rounding: below an hour the minutes round
// up, so 5:07 gives "06m" while -5:07 gives "05m". Once hours are shown the seconds are simply
// cut, as in "01h 02m" for 1:02:03. The total formats let hours run past 24.
TEST(DateUtils, Formats) {
    struct Case {
        TimeSpan span;
        const char* mmss;
        const char* totalHM;
    } cases[] = {
        {TimeSpan::FromHMS(0, 5, 7), "05:07", "06m"},
        {TimeSpan::FromHMS(1, 2, 3), "02:03", "01h 02m"},
        {-TimeSpan::FromHMS(0, 5, 7), "05:07", "05m"},
        {TimeSpan::FromHMS(26, 0, 9), "00:09", "26h 00m"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(DateUtils::DateToMMSS(c.span), c.mmss);
        EXPECT_EQ(DateUtils::TimeToTotalHM(c.span), c.totalHM) << c.mmss;
    }
    EXPECT_EQ(DateUtils::DateToHHMMSS(TimeSpan::FromHMS(1, 2, 3)), "01:02:03");
    EXPECT_EQ(DateUtils::DateToTotalHHMMSS(TimeSpan::FromHMS(49, 2, 3)), "49:02:03");
    EXPECT_EQ(DateUtils::TimeToHMS(TimeSpan::FromHMS(1, 2, 3)), "01h 02m 03s");
    EXPECT_EQ(DateUtils::Culture(), "en-US");
}

// Channels are clamped to 0..1 and scaled to two hex digits: 0.5 becomes 127.5 and rounds to 80,
// 0.2 becomes 51, which is 33, and 2 and -1 end as FF and 00.
TEST(ColorUtil, ColorString) {
    struct Case {
        std::string text;
        Engine::Color color;
        const char* result;
    } cases[] = {
        {"x", {0, 1, 0, 1}, "<color=#00FF00FF>x</color>"},
        {"", {1, 0.5f, 0, 1}, "<color=#FF8000FF></color>"},
        {"clamped", {2, -1, 0.2f, 0}, "<color=#FF003300>clamped</color>"},
    };
    for (auto& c : cases) EXPECT_EQ(ColorUtil::ColorString(c.text, c.color), c.result);
}

TEST(ListUtils, ShufflePermutesInPlaceAndLeavesShortListsAlone) {
    Engine::Random::InitState(7);
    std::vector<int> one{5};
    // A copy of the generator's state; equality afterwards shows that a one-element list used up
    // no random numbers, so later draws are unaffected.
    auto before = Engine::Random::Generator();
    ListUtils::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{5});
    EXPECT_TRUE(before == Engine::Random::Generator());  // nothing drawn
    std::vector<int> empty;
    ListUtils::Shuffle(empty);

    std::vector<int> items{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    int moved = 0;
    for (int round = 0; round < 20; ++round) {
        auto copy = items;
        ListUtils::Shuffle(copy);
        auto sorted = copy;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, items);
        // Counts the rounds that changed the order. A fair shuffle may return the original order,
        // so the check asks for more than 15 of 20 rather than all.
        moved += copy != items;
    }
    EXPECT_GT(moved, 15);
}

}  // namespace

#include "core/Utilities/Easing.h"
using namespace Game::Core;

namespace {

TEST(Easing, EveryCurveRunsFromZeroToOneAndMirrors) {
    using E = Game::Core::Easing;
    struct Curve {
        const char* name;
        float (*in)(float), (*out)(float), (*inOut)(float);
        bool inOutIsHalfIn = true;  // Back and Elastic use their own constants in InOut
    } curves[] = {
        {"Quadratic", E::Quadratic::In, E::Quadratic::Out, E::Quadratic::InOut},
        {"Cubic", E::Cubic::In, E::Cubic::Out, E::Cubic::InOut},
        {"Quartic", E::Quartic::In, E::Quartic::Out, E::Quartic::InOut},
        {"Quintic", E::Quintic::In, E::Quintic::Out, E::Quintic::InOut},
        {"Sinusoidal", E::Sinusoidal::In, E::Sinusoidal::Out, E::Sinusoidal::InOut},
        {"Exponential", E::Exponential::In, E::Exponential::Out, E::Exponential::InOut},
        {"Circular", E::Circular::In, E::Circular::Out, E::Circular::InOut},
        {"Elastic", E::Elastic::In, E::Elastic::Out, E::Elastic::InOut, false},
        {"Back", E::Back::In, E::Back::Out, E::Back::InOut, false},
        {"Bounce", E::Bounce::In, E::Bounce::Out, E::Bounce::InOut},
    };
    for (auto& c : curves) {
        EXPECT_NEAR(c.in(0), 0, 1e-3) << c.name;
        EXPECT_NEAR(c.in(1), 1, 1e-3) << c.name;
        EXPECT_NEAR(c.inOut(0.5f), 0.5f, 1e-3) << c.name;
        for (float k : {0.2f, 0.7f}) {
            // Out is In turned round: for a quadratic curve out(0.2) = 1 - 0.8 * 0.8 = 0.36.
            EXPECT_NEAR(c.out(k), 1 - c.in(1 - k), 2e-3) << c.name << " " << k;
            if (c.inOutIsHalfIn) {
                // The first half of InOut is In at half size: for a quadratic curve inOut(0.1) =
                // 0.2 * 0.2 / 2 = 0.02.
                EXPECT_NEAR(c.inOut(k / 2), c.in(k) / 2, 2e-3) << c.name << " " << k;
            }
        }
    }
    // Agrees with a quadratic Bezier from 0 to 1 with control value 1: 2 * 1 * 0.5 * 0.5 + 0.5 *
    // 0.5 = 0.75.
    EXPECT_FLOAT_EQ(E::Quadratic::Bezier(0.5f, 1), 0.75f);
}

}  // namespace
