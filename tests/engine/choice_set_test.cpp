#include <gtest/gtest.h>

#include <set>

#include "tests/engine/drill_fixture.h"

namespace {

class ChoiceSet : public DrillFixture {
protected:
    // Asks poem `asked` at question 1 without running the start sequence.
    void Ask(int asked)
    {
        verses.LoadVerses();
        state.QuestionOrder.at(1) = static_cast<Count>(asked);
        state.QuestionNo = 1;
    }

    [[nodiscard]] std::vector<int> Poems() const { return {state.ChoicePoems.begin(), state.ChoicePoems.end()}; }
};

TEST_F(ChoiceSet, TakesExactlyTenValuesWhenEveryDrawIsAccepted)
{
    Ask(50);
    random.Slot(3).Poems({1, 2, 4, 5, 6, 7, 8, 9, 10});
    engine.DrawChoices();
    EXPECT_EQ(state.AnswerSlot, 3);
    EXPECT_EQ(Poems(), (std::vector<int>{0, 1, 2, 50, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(random.Taken(), 10);
}

struct AnswerSlotCase {
    int answerSlot;
    std::vector<int> expected; // entries 0..10
};

class DrawOrder : public ChoiceSet, public ::testing::WithParamInterface<AnswerSlotCase> { };

// The distractors fill the other slots in increasing order.
TEST_P(DrawOrder, FillsTheOtherSlotsInIncreasingOrder)
{
    Ask(77);
    random.Slot(GetParam().answerSlot).Poems({31, 32, 33, 34, 35, 36, 37, 38, 39});
    engine.DrawChoices();
    EXPECT_EQ(Poems(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(ChoiceSet, DrawOrder,
    ::testing::Values(AnswerSlotCase{1, {0, 77, 31, 32, 33, 34, 35, 36, 37, 38, 39}},
        AnswerSlotCase{6, {0, 31, 32, 33, 34, 35, 77, 36, 37, 38, 39}},
        AnswerSlotCase{10, {0, 31, 32, 33, 34, 35, 36, 37, 38, 39, 77}}),
    [](const auto& info) { return "answer_in_slot" + std::to_string(info.param.answerSlot); });

TEST_F(ChoiceSet, RedrawsTheAskedPoemAndPoemsOfEarlierSlots)
{
    Ask(50);
    // Slot 1 draws the asked poem (later in slot 9), then 7; slot 2 draws 7
    // again, then 8; slot 3 draws 50 once more before 9.
    random.Slot(9).Poems({50, 7, 7, 8, 50, 9, 10, 11, 12, 13, 14, 15});
    engine.DrawChoices();
    EXPECT_EQ(Poems(), (std::vector<int>{0, 7, 8, 9, 10, 11, 12, 13, 14, 50, 15}));
    EXPECT_EQ(random.Taken(), 13);
}

TEST_F(ChoiceSet, AcceptsAPoemLeftInALaterSlotByThePreviousQuestion)
{
    Ask(50);
    random.Slot(1).Poems({2, 3, 4, 5, 6, 7, 8, 9, 10});
    engine.DrawChoices();
    // Poem 10 still stands in slot 10 from the question before: slot 2 may
    // take it, and slot 10 draws afresh when its turn comes.
    random.Slot(1).Poems({10, 3, 4, 5, 6, 7, 8, 9, 11});
    engine.DrawChoices();
    EXPECT_EQ(Poems(), (std::vector<int>{0, 50, 10, 3, 4, 5, 6, 7, 8, 9, 11}));
    EXPECT_EQ(random.Taken(), 20);
}

TEST_F(ChoiceSet, DrawsEverySlotAgainEvenIfItAlreadyHoldsAFreshPoem)
{
    Ask(50);
    random.Slot(1).Poems({2, 3, 4, 5, 6, 7, 8, 9, 10});
    engine.DrawChoices();
    random.Slot(1).Poems({2, 3, 4, 5, 6, 7, 8, 9, 10});
    engine.DrawChoices();
    EXPECT_EQ(random.Taken(), 20);
}

// A generator stuck on one value would otherwise spin for ever; the slots still
// get ten distinct poems around the asked one.
TEST_F(ChoiceSet, AStuckGeneratorStillGivesTenDistinctPoems)
{
    Ask(1);
    random.Value(0.0F).ThenRepeatLast(); // slot 1, then poem 1 for ever
    engine.DrawChoices();
    EXPECT_EQ(Poems(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(ChoiceSet, SoundDrawsGiveDistinctPoemsWithTheAskedOneInTheAnswerSlot)
{
    verses.LoadVerses();
    random.ThenSeeded(7);
    engine.ShuffleOrder();
    for (int question = 1; question <= kPoemCount; ++question) {
        state.QuestionNo = static_cast<Count>(question);
        engine.DrawChoices();
        const std::set<int> distinct(state.ChoicePoems.begin() + 1, state.ChoicePoems.end());
        ASSERT_EQ(distinct.size(), static_cast<std::size_t>(kSlotCount)) << "question " << question;
        ASSERT_GE(*distinct.begin(), 1);
        ASSERT_LE(*distinct.rbegin(), kPoemCount);
        ASSERT_EQ(state.ChoicePoems.at(state.AnswerSlot), AskedPoem());
        ASSERT_EQ(state.ChoicePoems[0], 0);
    }
}

TEST_F(ChoiceSet, ShowsTheUpperVerseAndTenPrefixedLowerVersesWhole)
{
    Ask(3);
    random.Slot(6).Poems({1, 2, 4, 5, 6, 7, 8, 9, 10});
    engine.DrawChoices();
    engine.ShowQuestion();

    EXPECT_EQ(view.question, verses.UpperVerses[3]);
    EXPECT_EQ(view.choiceText[1], "１－" + verses.LowerVerses[1]);
    EXPECT_EQ(view.choiceText[6], "\u3000６－" + verses.LowerVerses[3]);
    EXPECT_EQ(view.choiceText[10], "１０－" + verses.LowerVerses[10]);
    EXPECT_TRUE(view.choiceText[1].ends_with("      ")) << "trailing blanks are kept";
    EXPECT_TRUE(view.choiceText[5].starts_with("５－"));
    EXPECT_TRUE(view.choiceText[9].starts_with("\u3000９－"));

    std::vector<std::string> expected{"QuestionText"};
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        expected.push_back("ChoiceText " + std::to_string(slot));
    }
    EXPECT_EQ(view.writes, expected) << "the question first, then slots 1 to 10; no colour, no lock";
}

} // namespace
