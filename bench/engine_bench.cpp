// The engine alone: whole questions per second, each drawn and shown, judged
// three times (the third miss reveals the answer) and left by the next button,
// on a recording view that keeps no log.

#include <benchmark/benchmark.h>

#include "engine/drill_engine.h"
#include "engine/mersenne_random.h"
#include "tests/engine/recording_view.h"

static void QuestionCycle(benchmark::State& state)
{
    VerseTable verses;
    DrillState drill;
    RecordingView view;
    view.logWrites = false;
    MersenneRandom random(20261213);
    DrillEngine engine(verses, drill, view, random);
    engine.StartSequence();
    for (auto _ : state) {
        const int wrong = drill.AnswerSlot % kSlotCount + 1;
        engine.ChoiceClick(wrong);
        engine.ChoiceClick(wrong);
        engine.ChoiceClick(wrong);
        engine.NextQuestion();
    }
    benchmark::DoNotOptimize(drill.WrongCount);
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("items = questions");
}
BENCHMARK(QuestionCycle);

BENCHMARK_MAIN();
