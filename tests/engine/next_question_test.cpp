/*
 * Tests what the next button does: how the question being left is scored, what the new question
 * shows and resets, how misses carry into it, and that a hundred presses cycle the order without
 * shuffling again. Each test starts from the fixture's all-zero shuffle. That shuffle asks poem
 * 100 first, then 1, 2 and on. Each question's answer slot and distractors are scripted.
 */
#include <gtest/gtest.h>

#include "tests/engine/drill_fixture.h"

namespace {

// Wrong clicks in these tests use slots 1, 2 and 3, all other than this one.
constexpr int kAnswer = 4;

// How the question being left ends, and what the next button adds for it.
struct LeavingCase {
    const char* name;
    std::vector<int> clicks;
    int right;
    int wrong;
    int misses;
};

class LeavingAQuestion : public DrillFixture, public ::testing::WithParamInterface<LeavingCase> { };

// Only a skip adds a wrong on leaving. Misses are not counted as wrong, and a reveal's wrong was
// already counted at the reveal.
TEST_P(LeavingAQuestion, CountsOnlyASkipAsWrong)
{
    StartWithAnswerIn(kAnswer);
    for (int slot : GetParam().clicks) {
        Click(slot);
    }
    NextWithAnswerIn(7);
    EXPECT_EQ(state.RightCount, GetParam().right);
    EXPECT_EQ(state.WrongCount, GetParam().wrong);
    EXPECT_EQ(view.wrongCaption, std::to_string(GetParam().wrong));
    EXPECT_EQ(state.MissCount, GetParam().misses) << "misses travel to the next question";
}

// In after_reveal the single wrong comes from the third miss; the next press adds none.
INSTANTIATE_TEST_SUITE_P(DrillFixture, LeavingAQuestion,
    ::testing::Values(LeavingCase{"skipped", {}, 0, 1, 0}, LeavingCase{"after_one_miss", {1}, 0, 0, 1},
        LeavingCase{"after_two_misses", {1, 2}, 0, 0, 2}, LeavingCase{"after_right_answer", {kAnswer}, 1, 0, 0},
        LeavingCase{"after_reveal", {1, 2, 3}, 0, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrillFixture, NextOpensAFreshQuestion)
{
    StartWithAnswerIn(kAnswer);
    Click(kAnswer); // locks all ten, red caption
    // Slot 2 holds the asked poem and slots 1 and 3 to 10 hold 31 to 39, so slot 1 shows poem 31.
    NextWithAnswerIn(2, {31, 32, 33, 34, 35, 36, 37, 38, 39});

    EXPECT_EQ(state.QuestionNo, 2);
    EXPECT_EQ(AskedPoem(), 1) << "the all-zero shuffle asks 100, 1, 2, …";
    EXPECT_EQ(state.ChoicePoems.at(2), 1);
    EXPECT_EQ(view.question, verses.UpperVerses[1]);
    EXPECT_EQ(view.choiceText[1], "１－" + verses.LowerVerses[31]);
    EXPECT_EQ(view.feedbackCaption, "");
    EXPECT_EQ(view.feedbackBack, PaletteColor(palette::kBrightWhite));
    EXPECT_EQ(view.feedbackText, PaletteColor(palette::kLightRed)) << "the feedback text colour is left as it was";
    EXPECT_TRUE(view.AllChoices(true));
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        EXPECT_EQ(view.choiceColor.at(slot), PaletteColor(palette::kBlack)) << slot;
    }
    EXPECT_EQ(state.RightCount, 1);
    // Every scripted value was used up: one answer slot and nine distractors for the new question.
    EXPECT_EQ(random.Left(), 0U);
}

// The miss left on question 1 carries over, so the first miss on question 2 is the second miss
// (yellow) and the next one reveals.
TEST_F(DrillFixture, OneCarriedMissMakesTheFirstMissTheSecond)
{
    StartWithAnswerIn(kAnswer);
    Click(1);
    NextWithAnswerIn(kAnswer);
    Click(1);
    EXPECT_EQ(view.feedbackBack, PaletteColor(palette::kYellow));
    EXPECT_EQ(view.feedbackCaption, "間違いです");
    Click(2);
    EXPECT_EQ(view.feedbackCaption, "正解は 4番です");
    EXPECT_EQ(state.WrongCount, 1);
    EXPECT_TRUE(view.AllChoices(false));
}

// With two misses carried, the first miss of the new question is the third: it reveals slot 9,
// counts one wrong and resets misses to 0.
TEST_F(DrillFixture, TwoCarriedMissesRevealOnTheFirstMiss)
{
    StartWithAnswerIn(kAnswer);
    Click(1);
    Click(2);
    NextWithAnswerIn(9);
    Click(3);
    EXPECT_EQ(view.feedbackCaption, "正解は 9番です");
    EXPECT_EQ(view.feedbackBack, PaletteColor(palette::kLightRed));
    EXPECT_EQ(state.WrongCount, 1);
    EXPECT_EQ(state.MissCount, 0);
    EXPECT_TRUE(view.AllChoices(false));
}

TEST_F(DrillFixture, AHundredSkipsComeBackToTheFirstPoem)
{
    // The hundred zeros give the 100, 1, …, 99 order; every question after that draws from seed
    // 99.
    random.Value(0.0F, kPoemCount).ThenSeeded(99);
    engine.StartSequence();
    const DrillState atStart = state;
    for (int press = 1; press <= kPoemCount; ++press) {
        engine.NextQuestion();
        // Position p moves to p % 100 + 1: 99 goes to 100, and 100 wraps to 1.
        ASSERT_EQ(state.QuestionNo, press % kPoemCount + 1);
        ASSERT_EQ(state.ChoicePoems.at(state.AnswerSlot), AskedPoem());
        ASSERT_EQ(view.question, verses.UpperVerses.at(AskedPoem()));
    }
    EXPECT_EQ(state.QuestionNo, 1);
    EXPECT_EQ(AskedPoem(), atStart.QuestionOrder[1]);
    EXPECT_EQ(state.QuestionOrder, atStart.QuestionOrder) << "the order is not shuffled again";
    // Each of the 100 presses leaves an unanswered question, a skip, so there are 100 wrongs.
    EXPECT_EQ(state.WrongCount, 100);
    EXPECT_EQ(view.wrongCaption, "100");
    // Only the start seeds the random source; wrapping round to position 1 does not seed it again.
    EXPECT_EQ(random.Seeds(), 1);
}

} // namespace
