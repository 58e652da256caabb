#include <string>

#include "engine/drill_engine.h"

namespace {
// A sound generator is accepted with a chance of at least 91 in 100 at each
// draw, so it never needs more than a few; this many misses in a row means the
// generator is stuck, and the slot takes the first free poem instead of
// spinning for ever.
constexpr int kDrawLimit = 1000;
} // namespace

void DrillEngine::DrawChoices()
{
    auto& poems = state_.ChoicePoems;
    state_.AnswerSlot = static_cast<Count>(DrawOneTo(random_, kSlotCount));
    const int answer = state_.AnswerSlot;
    poems.at(answer) = state_.QuestionOrder.at(state_.QuestionNo);
    poems[0] = 0;

    // Every slot but the answer is drawn at least once, whatever it held before,
    // and again while it repeats the asked poem or a slot drawn before it.
    for (int i = 1; i <= kSlotCount; ++i) {
        if (i == answer) {
            continue;
        }
        bool retry = true;
        for (int draws = 0; poems.at(i) == poems.at(answer) || retry; ++draws) {
            if (draws == kDrawLimit) {
                poems.at(i) = FirstFreePoem(i);
                break;
            }
            poems.at(i) = static_cast<Count>(DrawOneTo(random_, kPoemCount));
            retry = false;
            for (int k = 0; k < i; ++k) {
                if (poems.at(k) == poems.at(i)) {
                    retry = true;
                }
            }
        }
    }
}

Count DrillEngine::FirstFreePoem(int slot) const
{
    const auto& poems = state_.ChoicePoems;
    for (int poem = 1; poem <= kPoemCount; ++poem) {
        bool taken = poem == poems.at(state_.AnswerSlot);
        for (int k = 1; k < slot; ++k) {
            taken = taken || poem == poems.at(k);
        }
        if (!taken) {
            return static_cast<Count>(poem);
        }
    }
    return 0; // unreachable: ten slots can never use up a hundred poems
}

void DrillEngine::ShowQuestion()
{
    const auto& poems = state_.ChoicePoems;
    view_.SetQuestionText(verses_.UpperVerses.at(poems.at(state_.AnswerSlot)));
    std::string text;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const std::string_view prefix = ChoicePrefix.at(slot);
        const std::string& lower = verses_.LowerVerses.at(poems.at(slot));
        text.reserve(prefix.size() + lower.size());
        text.assign(prefix).append(lower);
        view_.SetChoiceText(slot, text);
    }
}
