#include "engine/counter.h"
#include "engine/drill_engine.h"

void DrillEngine::NextQuestion()
{
    // Every click leaves a caption, so an empty one means the question was skipped.
    if (view_.FeedbackCaption().empty()) {
        IncrementCount(state_.WrongCount);
        ShowWrongCount();
    }
    view_.SetFeedbackBackColor(PaletteColor(palette::kBrightWhite));
    state_.QuestionNo = static_cast<Count>(state_.QuestionNo % kPoemCount + 1);
    DrawChoices();
    ShowQuestion();
    view_.SetFeedbackCaption("");
    ResetChoices();
}
