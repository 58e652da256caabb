/*
 * Tests how clicks on one question are judged. Each case starts the drill with the answer in slot
 * 4 and replays its clicks. It then checks the feedback caption and colours, the right, wrong and
 * miss counts with their captions, whether the boxes are locked, and which boxes turned light
 * blue. A third miss reveals the answer slot, counts one wrong and locks the boxes; a right answer
 * counts one right and locks them. Both counts stop at 32767.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/drill_fixture.h"

namespace {

// Must differ from every slot the cases click as a wrong answer: 1, 2, 7, 9 and 10.
constexpr int kAnswer = 4;

// One question's clicks and where they leave the drill.
struct ClickCase {
    const char* name;
    std::vector<int> clicks;
    std::string caption;
    int backColor;
    int textColor;
    int right;
    int wrong;
    // Misses left standing on the question: 0 again after a right answer or a reveal.
    int misses;
    // True when every box ends disabled, false when every box ends enabled.
    bool locked;
    // A slot must be light blue exactly when it is listed here; clicking one box three times still
    // lists it once.
    std::vector<int> lightBlueSlots;
};

class ClicksOnOneQuestion : public DrillFixture, public ::testing::WithParamInterface<ClickCase> { };

TEST_P(ClicksOnOneQuestion, AreJudgedAndScored)
{
    const ClickCase& c = GetParam();
    StartWithAnswerIn(kAnswer);
    for (int slot : c.clicks) {
        // Click asserts the box is enabled, so a case can never click on after the question locks.
        Click(slot);
    }
    EXPECT_EQ(view.feedbackCaption, c.caption);
    EXPECT_EQ(view.feedbackBack, PaletteColor(c.backColor));
    EXPECT_EQ(view.feedbackText, PaletteColor(c.textColor));
    EXPECT_EQ(state.RightCount, c.right);
    EXPECT_EQ(state.WrongCount, c.wrong);
    EXPECT_EQ(view.rightCaption, std::to_string(c.right));
    EXPECT_EQ(view.wrongCaption, std::to_string(c.wrong));
    EXPECT_EQ(state.MissCount, c.misses);
    EXPECT_TRUE(view.AllChoices(!c.locked));
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const bool blue = std::find(c.lightBlueSlots.begin(), c.lightBlueSlots.end(), slot) != c.lightBlueSlots.end();
        EXPECT_EQ(view.choiceColor.at(slot) == PaletteColor(palette::kLightBlue), blue) << "slot " << slot;
    }
}

using namespace palette;
INSTANTIATE_TEST_SUITE_P(DrillFixture, ClicksOnOneQuestion,
    ::testing::Values(
        ClickCase{"right_at_once", {kAnswer}, "正解です", kBrightWhite, kLightRed, 1, 0, 0, true, {kAnswer}},
        ClickCase{"first_miss", {7}, "間違いです", kLightCyan, kBlack, 0, 0, 1, false, {7}},
        ClickCase{"second_miss", {7, 2}, "間違いです", kYellow, kBlack, 0, 0, 2, false, {2, 7}},
        ClickCase{"third_miss_reveals", {7, 2, 9}, "正解は 4番です", kLightRed, kBlack, 0, 1, 0, true, {2, 7, 9}},
        ClickCase{"same_wrong_box_three_times", {1, 1, 1}, "正解は 4番です", kLightRed, kBlack, 0, 1, 0, true, {1}},
        ClickCase{
            "right_after_one_miss", {1, kAnswer}, "正解です", kBrightWhite, kLightRed, 1, 0, 0, true, {1, kAnswer}},
        ClickCase{"right_after_two_misses", {1, 10, kAnswer}, "正解です", kBrightWhite, kLightRed, 1, 0, 0, true,
            {1, 10, kAnswer}}),
    [](const auto& info) { return std::string(info.param.name); });

class RevealFor : public DrillFixture, public ::testing::WithParamInterface<std::pair<int, const char*>> { };

// The slot is named in half-width digits: a blank and one digit, or "10".
TEST_P(RevealFor, NamesTheAnswerSlotInTwoColumns)
{
    const auto [answer, caption] = GetParam();
    StartWithAnswerIn(answer);
    // Any slot but the answer: 2 when the answer is 1, else 1. The same box stays open after each
    // miss, so three clicks on it reveal.
    const int wrong = answer == 1 ? 2 : 1;
    for (int miss = 0; miss < 3; ++miss) {
        Click(wrong);
    }
    EXPECT_EQ(view.feedbackCaption, caption);
}

INSTANTIATE_TEST_SUITE_P(DrillFixture, RevealFor,
    ::testing::Values(std::pair{1, "正解は 1番です"}, std::pair{3, "正解は 3番です"}, std::pair{9, "正解は 9番です"},
        std::pair{10, "正解は10番です"}),
    [](const auto& info) { return "slot" + std::to_string(info.param.first); });

TEST_F(DrillFixture, CountsStopAtTheirTopAndKeepShowingIt)
{
    StartWithAnswerIn(kAnswer);
    // Set at the top so that the right answer would push it past 32767.
    state.RightCount = 32767;
    Click(kAnswer);
    EXPECT_EQ(state.RightCount, 32767);
    EXPECT_EQ(view.rightCaption, "32767");

    // The next press opens a question whose answer is again in slot 4, so clicking slot 1 three
    // times reveals it.
    NextWithAnswerIn(kAnswer);
    state.WrongCount = 32767;
    for (int miss = 0; miss < 3; ++miss) {
        Click(1);
    }
    EXPECT_EQ(state.WrongCount, 32767);
    EXPECT_EQ(view.wrongCaption, "32767");
    EXPECT_EQ(view.feedbackCaption, "正解は 4番です");

    // Leaving a revealed question adds nothing. The press below leaves an unanswered question, a
    // skip that would count as wrong.
    NextWithAnswerIn(kAnswer);
    NextWithAnswerIn(kAnswer); // a skipped question at the top
    EXPECT_EQ(state.WrongCount, 32767);
    EXPECT_EQ(view.wrongCaption, "32767");
}

} // namespace
