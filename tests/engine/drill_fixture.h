#pragma once

#include <gtest/gtest.h>

#include "engine/drill_engine.h"
#include "tests/engine/recording_view.h"
#include "tests/engine/scripted_random.h"

// An engine on a recording view and a scripted random source.
class DrillFixture : public ::testing::Test {
protected:
    VerseTable verses;
    DrillState state;
    RecordingView view;
    ScriptedRandom random;
    DrillEngine engine{verses, state, view, random};

    // Starts the drill with a shuffle of all zeros, which asks the poems in the
    // order 100, 1, 2, …, 99, and puts the first question's answer in
    // answerSlot with the given nine distractors around it.
    void StartWithAnswerIn(
        int answerSlot, std::initializer_list<int> distractors = {11, 12, 13, 14, 15, 16, 17, 18, 19})
    {
        random.Value(0.0F, kPoemCount).Slot(answerSlot).Poems(distractors);
        engine.StartSequence();
    }

    // The next question with its answer in answerSlot and nine fresh distractors.
    void NextWithAnswerIn(int answerSlot, std::initializer_list<int> distractors = {21, 22, 23, 24, 25, 26, 27, 28, 29})
    {
        random.Slot(answerSlot).Poems(distractors);
        engine.NextQuestion();
    }

    [[nodiscard]] int AskedPoem() const { return state.QuestionOrder.at(state.QuestionNo); }

    void Click(int slot)
    {
        ASSERT_TRUE(view.choiceEnabled.at(slot)) << "the window sends no click for a locked slot " << slot;
        engine.ChoiceClick(slot);
    }
};
