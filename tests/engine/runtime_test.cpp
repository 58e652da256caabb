#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>

#include "engine/color.h"
#include "engine/counter.h"
#include "engine/floor.h"
#include "engine/mersenne_random.h"
#include "engine/number_text.h"
#include "tests/engine/scripted_random.h"

namespace {

constexpr float kJustBelowOne = 0x1.fffffep-1F; // 1 - 2^-24, the largest float below 1

TEST(FloorToInt, RoundsDownAtTheEdgesOfEveryRange)
{
    EXPECT_EQ(FloorToInt(1.0), 1);
    EXPECT_EQ(FloorToInt(std::nextafter(101.0, 0.0)), 100);
    EXPECT_EQ(FloorToInt(std::nextafter(11.0, 0.0)), 10);
    EXPECT_EQ(FloorToInt(0.999), 0);
    EXPECT_EQ(FloorToInt(-0.5), -1);
}

// In float, 0.99999994f * 100 + 1 rounds up to 101; the draw must not.
TEST(DrawOneTo, StaysInsideOneToMForTheLargestRandomValue)
{
    for (int m : {10, 100}) {
        ScriptedRandom random;
        random.Value(0.0F).Value(kJustBelowOne);
        EXPECT_EQ(DrawOneTo(random, m), 1) << "m = " << m;
        EXPECT_EQ(DrawOneTo(random, m), m) << "m = " << m;
    }
}

TEST(NumberText, MatchesTheCaptionsTheDrillShows)
{
    EXPECT_EQ(NumberToText(0), "0");
    EXPECT_EQ(NumberToText(32767), "32767");
    EXPECT_EQ(NumberToSignedText(3), " 3");
    EXPECT_EQ(NumberToSignedText(10), " 10");
    EXPECT_EQ(NumberToSignedText(-4), "-4");
    EXPECT_EQ(RightText(NumberToSignedText(10), 2), "10");
    EXPECT_EQ(RightText(NumberToSignedText(3), 2), " 3");
    EXPECT_EQ(RightText("ab", 5), "ab");
    EXPECT_EQ(RightText("ab", 0), "");
    EXPECT_EQ(RightText("正解です", 2), "です") << "counts characters, not bytes";
}

TEST(PaletteColor, RefusesAnIndexOutsideThePalette)
{
    EXPECT_THROW(PaletteColor(16), std::out_of_range);
    EXPECT_THROW(PaletteColor(-1), std::out_of_range);
}

struct ContrastCase {
    const char* name;
    Rgb a;
    Rgb b;
    double ratio;
};
class ContrastRatioOf : public testing::TestWithParam<ContrastCase> {};

TEST_P(ContrastRatioOf, MatchesWcagInEitherOrder)
{
    const ContrastCase& c = GetParam();
    EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.005);
    EXPECT_EQ(ContrastRatio(c.b, c.a), ContrastRatio(c.a, c.b));
}

constexpr Rgb kWhite{0xFF, 0xFF, 0xFF};
constexpr Rgb kBlack{0x00, 0x00, 0x00};
constexpr Rgb kDrillBack{0xFF, 0xE0, 0xC0};
constexpr Rgb kChoiceBack{0xE0, 0xE0, 0xE0};
INSTANTIATE_TEST_SUITE_P(Colors, ContrastRatioOf,
    testing::Values(ContrastCase{"black_on_white", kBlack, kWhite, 21.0},
        ContrastCase{"same_color", kDrillBack, kDrillBack, 1.0},
        ContrastCase{"white_on_the_drill_back", kWhite, kDrillBack, 1.26},
        ContrastCase{"white_on_the_choice_back", kWhite, kChoiceBack, 1.32},
        ContrastCase{"black_on_the_drill_back", kBlack, kDrillBack, 16.68},
        ContrastCase{"black_on_the_choice_back", kBlack, kChoiceBack, 15.91}),
    [](const testing::TestParamInfo<ContrastCase>& info) { return std::string(info.param.name); });

TEST(IncrementCount, StopsAtTheLargestSixteenBitValue)
{
    std::int16_t count = 32766;
    IncrementCount(count);
    EXPECT_EQ(count, 32767);
    IncrementCount(count);
    EXPECT_EQ(count, 32767);
}

TEST(MersenneRandom, ReplaysFromAFixedSeedAndStaysBelowOne)
{
    MersenneRandom first(20261213);
    MersenneRandom second(20261213);
    MersenneRandom other(20261214);
    int differing = 0;
    double sum = 0;
    constexpr int kDraws = 1'000'000;
    for (int i = 0; i < kDraws; ++i) {
        const float value = first.NextRandom();
        ASSERT_EQ(value, second.NextRandom()) << "draw " << i;
        ASSERT_GE(value, 0.0F);
        ASSERT_LT(value, 1.0F);
        differing += value != other.NextRandom() ? 1 : 0;
        sum += value;
    }
    EXPECT_GT(differing, kDraws * 99 / 100);
    EXPECT_NEAR(sum / kDraws, 0.5, 0.002);

    first.SeedWith(20261213);
    MersenneRandom fresh(20261213);
    EXPECT_EQ(first.NextRandom(), fresh.NextRandom()) << "reseeding restarts the sequence";
}

TEST(MersenneRandom, ClockSeedsDifferBetweenRuns)
{
    std::set<float> firstDraws;
    for (int run = 0; run < 5; ++run) {
        MersenneRandom random;
        random.SeedRandomFromClock();
        firstDraws.insert(random.NextRandom());
    }
    EXPECT_GT(firstDraws.size(), 1U);
}

} // namespace
