#pragma once

#include <array>
#include <cstdint>

#include "engine/drill_texts.h"
#include "engine/verse_table.h"

// Counters and indices of the drill are 16-bit, as the counts are shown.
using Count = std::int16_t;

// The drill's one state record. Arrays are indexed from 1; entry 0 holds no data.
struct DrillState {
    // Entries 1..100: a permutation of the poem numbers, fixed for the run.
    std::array<Count, kPoemEntries> QuestionOrder{};
    // 1 <= QuestionNo <= 100: QuestionOrder[QuestionNo] is the poem asked now.
    Count QuestionNo = 0;
    // Entries 1..10: ten distinct poems, one per slot; entry 0 is always 0.
    std::array<Count, kSlotEntries> ChoicePoems{};
    // 1 <= AnswerSlot <= 10: ChoicePoems[AnswerSlot] is the poem asked now.
    Count AnswerSlot = 0;
    // The slot of the latest choice click.
    Count PickedSlot = 0;
    // 0..2 between events: misses counted toward the reveal on the third.
    // It travels with the drill, not with the question.
    Count MissCount = 0;
    Count RightCount = 0;
    Count WrongCount = 0;
};
