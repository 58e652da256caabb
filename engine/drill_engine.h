#pragma once

#include "engine/drill_state.h"
#include "engine/drill_view.h"
#include "engine/random_source.h"
#include "engine/verse_table.h"

// The drill's operations. It works on state, verses and view owned by its
// caller, and draws every random value from the given source. Each public
// operation is what one event of the drill window runs.
class DrillEngine {
public:
    DrillEngine(VerseTable& verses, DrillState& state, DrillView& view, RandomSource& random);

    // The load event: fills the verses, shuffles the order and shows question 1
    // with the counts at 0. Runs once, before the window is first shown.
    void StartSequence();
    // Seeds the generator from the clock and shuffles the hundred poems into
    // QuestionOrder with exactly 100 draws.
    void ShuffleOrder();

    // Draws the answer slot and nine distinct other poems for the question at
    // QuestionNo; ShowQuestion then writes them to the view.
    void DrawChoices();
    void ShowQuestion();

    // A mouse click on the enabled choice box of slot s, 1 <= s <= 10.
    void ChoiceClick(int slot);
    void JudgeAnswer();
    // Black text and enabled boxes for all ten slots.
    void ResetChoices();
    // All ten boxes disabled until the next question.
    void LockChoices();

    // The next button: counts a question left with no click as wrong, moves on
    // (100 wraps to 1) and opens a fresh choice set. Misses carry over.
    void NextQuestion();

private:
    void ShowRightCount();
    void ShowWrongCount();
    [[nodiscard]] Count FirstFreePoem(int slot) const;

    VerseTable& verses_;
    DrillState& state_;
    DrillView& view_;
    RandomSource& random_;
};
