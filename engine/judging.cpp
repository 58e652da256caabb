/*
 * Handles a choice click by marking the picked slot and judging it against the answer slot, which
 * updates the feedback colours, caption, counts and which boxes are enabled. A right pick counts,
 * clears the misses and locks the boxes. Misses escalate the feedback colour, and the third
 * reveals the answer, counts one wrong and locks. MissCount outlives a question, because only a
 * right pick or a reveal clears it.
 */
#include <string>

#include "engine/counter.h"
#include "engine/drill_engine.h"
#include "engine/number_text.h"

void DrillEngine::ChoiceClick(int slot)
{
    // The miss cases never set the text colour, so this keeps their caption black after a right
    // pick turned it light red.
    view_.SetFeedbackTextColor(PaletteColor(palette::kBlack));
    // JudgeAnswer reads PickedSlot, so it must be set before the call.
    state_.PickedSlot = static_cast<Count>(slot);
    view_.SetChoiceTextColor(slot, PaletteColor(palette::kLightBlue));
    JudgeAnswer();
}

void DrillEngine::JudgeAnswer()
{
    if (state_.PickedSlot == state_.AnswerSlot) {
        view_.SetFeedbackBackColor(PaletteColor(palette::kBrightWhite));
        view_.SetFeedbackTextColor(PaletteColor(palette::kLightRed));
        view_.SetFeedbackCaption(std::string(kRightCaption));
        IncrementCount(state_.RightCount);
        ShowRightCount();
        state_.MissCount = 0;
        LockChoices();
        return;
    }

    IncrementCount(state_.MissCount);
    switch (state_.MissCount) {
    case 1:
        view_.SetFeedbackBackColor(PaletteColor(palette::kLightCyan));
        view_.SetFeedbackCaption(std::string(kMissCaption));
        break;
    case 2:
        view_.SetFeedbackBackColor(PaletteColor(palette::kYellow));
        view_.SetFeedbackCaption(std::string(kMissCaption));
        break;
    default: // the third miss reveals the answer
        view_.SetFeedbackBackColor(PaletteColor(palette::kLightRed));
        // Answer slot 3 gives " 3" and slot 10 gives " 10", cut to "10", so the number always
        // fills two columns.
        view_.SetFeedbackCaption(std::string(kRevealOpening) + RightText(NumberToSignedText(state_.AnswerSlot), 2)
            + std::string(kRevealClosing));
        IncrementCount(state_.WrongCount);
        ShowWrongCount();
        LockChoices();
        state_.MissCount = 0;
        break;
    }
}

void DrillEngine::ResetChoices()
{
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        view_.SetChoiceTextColor(slot, PaletteColor(palette::kBlack));
    }
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        view_.SetChoiceEnabled(slot, true);
    }
}

void DrillEngine::LockChoices()
{
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        view_.SetChoiceEnabled(slot, false);
    }
}
