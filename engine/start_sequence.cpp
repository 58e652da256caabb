/*
 * Starts a drill run by loading the verses, shuffling the question order, setting up the first
 * question, and then clearing the feedback and the three tallies before showing the zeroed counts.
 * ShuffleOrder fills entries 1 to kPoemCount of QuestionOrder with 1..kPoemCount, then swaps each
 * entry with one drawn from that whole range, so entry 0 keeps whatever it held.
 */
#include <utility>

#include "engine/drill_engine.h"
#include "engine/number_text.h"

DrillEngine::DrillEngine(VerseTable& verses, DrillState& state, DrillView& view, RandomSource& random)
    : verses_(verses)
    , state_(state)
    , view_(view)
    , random_(random)
{
}

void DrillEngine::StartSequence()
{
    verses_.LoadVerses();
    ShuffleOrder();
    // QuestionNo is set before DrawChoices and ShowQuestion, which run next.
    state_.QuestionNo = 1;
    DrawChoices();
    ShowQuestion();
    view_.SetFeedbackCaption("");
    view_.SetFeedbackBackColor(PaletteColor(palette::kBrightWhite));
    state_.RightCount = 0;
    state_.WrongCount = 0;
    state_.MissCount = 0;
    // These run after the reset above, so both captions show 0.
    ShowRightCount();
    ShowWrongCount();
}

void DrillEngine::ShuffleOrder()
{
    random_.SeedRandomFromClock();
    auto& order = state_.QuestionOrder;
    for (int i = 1; i <= kPoemCount; ++i) {
        // Each swap below exchanges two entries, so the table stays a permutation of 1..100.
        order.at(i) = static_cast<Count>(i);
    }
    // j ranges over the whole table at every step, not only i..100.
    for (int i = 1; i <= kPoemCount; ++i) {
        const int j = DrawOneTo(random_, kPoemCount);
        std::swap(order.at(i), order.at(j));
    }
}

void DrillEngine::ShowRightCount()
{
    view_.SetRightCountCaption(NumberToText(state_.RightCount));
}

void DrillEngine::ShowWrongCount()
{
    view_.SetWrongCountCaption(NumberToText(state_.WrongCount));
}
