/*
 * Tests the shuffle of the question order and the start of the drill. Scripted values pin the
 * shuffle to known orders: the same value at every step gives 100, 1, …, 99, and drawing each
 * position itself keeps 1 to 100. 500 seeded runs check that the result is always a permutation.
 * The start tests check what the first question shows, that the counts begin at zero, and what the
 * start leaves to the window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "engine/mersenne_random.h"
#include "tests/engine/drill_fixture.h"

namespace {

std::vector<int> Order(const DrillState& state)
{
    // Drops entry 0, which holds no question; positions 1 to 100 follow.
    return {state.QuestionOrder.begin() + 1, state.QuestionOrder.end()};
}

std::vector<int> OneToHundred()
{
    std::vector<int> numbers(kPoemCount);
    std::iota(numbers.begin(), numbers.end(), 1);
    return numbers;
}

// Every step exchanges position i with position 1: 100, 1, 2, …, 99.
std::vector<int> HundredThenOneToNinetyNine()
{
    std::vector<int> numbers = OneToHundred();
    // Rotates right by one: 1, 2, …, 100 becomes 100, 1, …, 99.
    std::rotate(numbers.begin(), numbers.end() - 1, numbers.end());
    return numbers;
}

struct ShuffleCase {
    const char* name;
    float value; // every draw yields this
    std::vector<int> expected;
};

class ShuffleOrderWith : public DrillFixture, public ::testing::WithParamInterface<ShuffleCase> { };

TEST_P(ShuffleOrderWith, ExchangesEveryPositionWithTheDrawnOne)
{
    // One value per position, since the shuffle takes exactly one draw for each.
    random.Value(GetParam().value, kPoemCount);
    engine.ShuffleOrder();
    EXPECT_EQ(Order(state), GetParam().expected);
    EXPECT_EQ(random.Seeds(), 1) << "seeded from the clock once, before drawing";
    EXPECT_EQ(random.Taken(), kPoemCount) << "exactly one draw per position";
}

// j drawn from the whole range 1..100 at every step: with j fixed at 1 or at
// 100 the first or last poem travels along, and the rest shift by one.
INSTANTIATE_TEST_SUITE_P(DrillFixture, ShuffleOrderWith,
    ::testing::Values(ShuffleCase{"all_zero", 0.0F, HundredThenOneToNinetyNine()},
        ShuffleCase{"just_below_one", 0x1.fffffep-1F, HundredThenOneToNinetyNine()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrillFixture, ShuffleDrawingEachPositionItselfKeepsTheOrder)
{
    for (int i = 1; i <= kPoemCount; ++i) {
        // Position i draws i, so every exchange is with itself.
        random.Poems({i});
    }
    engine.ShuffleOrder();
    EXPECT_EQ(Order(state), OneToHundred());
}

TEST(ShuffleOrder, AlwaysGivesAPermutationOfTheHundredPoems)
{
    // Each seed builds a fresh engine; after sorting, the order must be exactly 1 to 100, so no
    // poem is lost or doubled.
    for (std::uint64_t seed = 1; seed <= 500; ++seed) {
        VerseTable verses;
        DrillState state;
        RecordingView view;
        ScriptedRandom random;
        random.ThenSeeded(seed);
        DrillEngine engine(verses, state, view, random);
        engine.ShuffleOrder();
        std::vector<int> sorted = Order(state);
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, OneToHundred()) << "seed " << seed;
    }
}

TEST_F(DrillFixture, StartShowsTheFirstPoemWithCountsAtZero)
{
    StartWithAnswerIn(4);
    EXPECT_EQ(state.QuestionNo, 1);
    // The all-zero shuffle puts poem 100 at position 1.
    EXPECT_EQ(AskedPoem(), 100);
    EXPECT_EQ(state.ChoicePoems.at(4), 100);
    EXPECT_EQ(view.question, verses.UpperVerses.at(100));
    EXPECT_EQ(view.choiceText.at(4), "４－" + verses.LowerVerses.at(100));
    EXPECT_EQ(view.feedbackCaption, "");
    EXPECT_EQ(view.feedbackBack, PaletteColor(palette::kBrightWhite));
    EXPECT_EQ(view.rightCaption, "0");
    EXPECT_EQ(view.wrongCaption, "0");
    EXPECT_EQ(state.RightCount, 0);
    EXPECT_EQ(state.WrongCount, 0);
    EXPECT_EQ(state.MissCount, 0);
    EXPECT_EQ(random.Seeds(), 1);
    EXPECT_EQ(random.Left(), 0U) << "100 draws for the order and ten for the first question";
}

// The window gives the choice boxes and the feedback text their first colours
// and opens the boxes; the start leaves all of that to it.
TEST_F(DrillFixture, StartLeavesChoiceColorsLocksAndFeedbackColorToTheWindow)
{
    StartWithAnswerIn(4);
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        // has_value() stays false until something writes a colour to the slot.
        EXPECT_FALSE(view.choiceColor.at(slot).has_value()) << slot;
    }
    EXPECT_FALSE(view.feedbackText.has_value());
    for (const auto& write : view.writes) {
        EXPECT_FALSE(write.starts_with("ChoiceEnabled")) << write;
    }
    // The start ends with the two count captions, right first, then wrong.
    EXPECT_EQ(view.writes.back(), "WrongCountCaption");
    EXPECT_EQ(view.writes.end()[-2], "RightCountCaption");
}

} // namespace
