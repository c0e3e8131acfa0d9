#include "state/textforms.h"

#include <gtest/gtest.h>

#include <limits>

#include "state/random.h"
#include "support/scriptedrandom.h"

namespace pelno {
namespace {

struct NumberCase {
    double value;
    const char* text;
};

TEST(NumberText, BlankOrMinusFirstAndPointOnlyForAFraction) {
    const NumberCase cases[] = {
        {0, " 0"},
        {-0.0, " 0"},
        {-3, "-3"},
        {12, " 12"},
        {12.5, " 12.5"},
        {4 + 0.5 + 0.5, " 5"},
        {150.5, " 150.5"},
        {-300.5, "-300.5"},
        {12.25, " 12.25"},
        {9000, " 9000"},
        {2147483647, " 2147483647"},
        {0.5, " 0.5"},
    };
    for (const auto& c : cases) EXPECT_EQ(numberText(c.value), c.text) << c.value;
}

TEST(NearestWhole, HalvesGoToTheEvenNeighbour) {
    const std::pair<double, double> cases[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {4.5, 4}, {5.5, 6},  {12.5, 12}, {13.5, 14},
        {2.4, 2}, {2.6, 3}, {-2.6, -3}, {0, 0},   {-0.5, 0}, {1.5, 2},   {7, 7},
    };
    for (const auto& [x, expected] : cases) EXPECT_EQ(nearestWhole(x), expected) << x;
}

TEST(NearestWhole, ThirtyTwoBitFieldStopsAtItsBounds) {
    EXPECT_EQ(nearestWhole32(12.5), 12);
    EXPECT_EQ(nearestWhole32(-2.5), -2);
    EXPECT_EQ(nearestWhole32(1e300), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(nearestWhole32(-1e300), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(nearestWhole32(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(Floor, LargestWholeNotAbove) {
    EXPECT_EQ(floorOf(4.5), 4);
    EXPECT_EQ(floorOf(-0.5), -1);
    EXPECT_EQ(floorOf(3), 3);
}

TEST(LeadingNumber, ReadsTheNumberATextBeginsWith) {
    const std::pair<const char*, double> cases[] = {
        {"50 coins", 50},   {"1e2", 100}, {"abc", 0},  {"", 0},     {"  12.5", 12.5},
        {"-7", -7},         {"+3", 3},    {".5", 0.5}, {"-", 0},    {"1e", 1},
        {"2E-1x", 0.2},     {"TAX", 0},   {" 0", 0},   {" 25", 25}, {"500", 500},
        {"12.25.3", 12.25}, {"1e999", 0},
    };
    for (const auto& [text, expected] : cases) EXPECT_DOUBLE_EQ(leadingNumber(text), expected) << text;
}

TEST(HitRateText, QuotientInDoubleThenTimesHundredThenFloor) {
    EXPECT_EQ(hitRateText(29, 100), " 28% ");
    EXPECT_EQ(hitRateText(57, 100), " 56% ");
    EXPECT_EQ(hitRateText(1, 3), " 33% ");
    EXPECT_EQ(hitRateText(23, 10), " 229% ");
    EXPECT_EQ(hitRateText(0, 5), " 0% ");
}

TEST(Draw, WholePartOfNTimesX) {
    test::ScriptedRandom random({0.0, 0.999999, 0.5, 0.1});
    EXPECT_EQ(draw(random, 38), 0);
    EXPECT_EQ(draw(random, 38), 37);
    EXPECT_EQ(draw(random, 3), 1);
    EXPECT_EQ(draw(random, 20), 2);
    EXPECT_EQ(random.taken(), 4u);
}

TEST(ClockRandom, StaysInsideTheUnitInterval) {
    ClockRandom random;
    random.seed(42);
    for (int i = 0; i < 10000; ++i) {
        const double x = random.next();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
    }
}

}  // namespace
}  // namespace pelno
