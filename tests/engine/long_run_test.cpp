/*
 * Drives the engine through long seeded runs of random clicks and next presses. After each event
 * it checks the question order, the choice slots, the answer slot, the counts and their captions,
 * the feedback and the locks. LongRun owns a whole engine on a recording view, plus its own event
 * generator, so a seed and an event number replay a failure. Runs start either from zero counts or
 * from counts near or at 32767. A run that starts near or at the top must end with both counts at
 * the top.
 */
#include <gtest/gtest.h>

#include <bitset>
#include <optional>
#include <random>
#include <sstream>

#include "engine/number_text.h"
#include "tests/engine/drill_fixture.h"

namespace {

// A long run of random clicks and next-button presses, with every invariant of
// the drill checked after each event. A failure names the seed and the event,
// so the run can be replayed.
class LongRun {
public:
    explicit LongRun(std::uint64_t seed)
        : events_(seed)
    {
        // The engine's random source takes the same seed as the events, so the seed alone fixes
        // the run.
        random_.ThenSeeded(seed);
        // Turns off the view's write log, which none of the checks read.
        view_.logWrites = false;
        engine_.StartSequence();
        // Kept so that every later check can compare against it: only the start may set the order.
        order_ = state_.QuestionOrder;
    }

    // Puts both counts just below their top, as after a very long session.
    void StartCountsAt(Count count)
    {
        state_.RightCount = count;
        state_.WrongCount = count;
        // Captions are set to match, because Check compares each caption to its count after every
        // event.
        view_.rightCaption = NumberToText(count);
        view_.wrongCaption = NumberToText(count);
    }

    // Runs `events` events; returns what went wrong first, if anything.
    std::optional<std::string> Run(long events)
    {
        std::uniform_int_distribution<int> action(0, 10); // 0: next, 1..10: a click on that slot
        for (long event = 1; event <= events; ++event) {
            const Count rightBefore = state_.RightCount;
            const Count wrongBefore = state_.WrongCount;
            const int slot = action(events_);
            // A next press comes on action 0 or, for a slot draw, when a second draw is divisible
            // by 4: 1/11 + 10/11 × 1/4 = 14/44, about a third of events. The second draw happens
            // only for a slot, which matters for replay.
            const bool isNext = slot == 0 || events_() % 4 == 0;
            if (isNext) {
                engine_.NextQuestion();
            } else if (view_.choiceEnabled.at(slot)) { // the window sends no click for a locked box
                engine_.ChoiceClick(slot);
            }
            // The counts from before the event let Check bound how far each count moved.
            if (auto fault = Check(isNext, rightBefore, wrongBefore)) {
                std::ostringstream out;
                out << "event " << event << ": " << *fault;
                return out.str();
            }
        }
        return std::nullopt;
    }

    [[nodiscard]] const DrillState& State() const { return state_; }

private:
    std::optional<std::string> Check(bool afterNext, Count rightBefore, Count wrongBefore) const
    {
        if (state_.QuestionOrder != order_) {
            return "the question order changed";
        }
        // The range test comes before test(poem), so an out-of-range poem never reaches the
        // bitset, whose test throws for it.
        std::bitset<kPoemEntries> seen;
        for (int slot = 1; slot <= kSlotCount; ++slot) {
            const int poem = state_.ChoicePoems.at(slot);
            if (poem < 1 || poem > kPoemCount || seen.test(poem)) {
                return "slot " + std::to_string(slot) + " holds poem " + std::to_string(poem)
                    + " twice or out of range";
            }
            seen.set(poem);
        }
        // Slot 0 is unused and must stay 0. The answer slot is range-checked before at() uses it,
        // so a bad slot is reported instead of throwing.
        if (state_.ChoicePoems[0] != 0 || state_.AnswerSlot < 1 || state_.AnswerSlot > kSlotCount
            || state_.ChoicePoems.at(state_.AnswerSlot) != state_.QuestionOrder.at(state_.QuestionNo)) {
            return "the answer slot does not hold the asked poem";
        }
        if (state_.QuestionNo < 1 || state_.QuestionNo > kPoemCount) {
            return "question position " + std::to_string(state_.QuestionNo);
        }
        if (state_.MissCount < 0 || state_.MissCount > 2) {
            return "miss count " + std::to_string(state_.MissCount);
        }
        // Each count only rises, by at most one per event; at 32767 it stays, so the difference is
        // then zero.
        if (state_.RightCount < rightBefore || state_.WrongCount < wrongBefore) {
            return "a count fell";
        }
        if (state_.RightCount - rightBefore > 1 || state_.WrongCount - wrongBefore > 1) {
            return "a count rose by more than one";
        }
        if (view_.rightCaption != NumberToText(state_.RightCount)
            || view_.wrongCaption != NumberToText(state_.WrongCount)) {
            return "a count caption differs from its count";
        }
        const std::string& caption = view_.feedbackCaption;
        // Only a right answer or a reveal settles a question; the miss caption leaves it open.
        const bool settled = caption == "正解です" || caption.starts_with("正解は");
        // A next press opens a fresh question whatever the caption was, so every box must then be
        // open.
        const bool expectLocked = !afterNext && settled;
        if (!view_.AllChoices(!expectLocked)) {
            return expectLocked ? "a box is open after a right answer or a reveal"
                                : "a box is locked on an open question";
        }
        if (afterNext && !caption.empty()) {
            return "the feedback is not empty after next";
        }
        return std::nullopt;
    }

    // The events get a generator of their own, so the engine's draws never shift which events
    // follow.
    std::mt19937_64 events_;
    VerseTable verses_;
    DrillState state_;
    RecordingView view_;
    ScriptedRandom random_;
    DrillEngine engine_{verses_, state_, view_, random_};
    decltype(DrillState::QuestionOrder) order_{};
};

struct RunCase {
    const char* name;
    std::uint64_t seed;
    long events;
    Count startCounts;
};

class LongRandomRun : public ::testing::TestWithParam<RunCase> { };

TEST_P(LongRandomRun, KeepsEveryInvariantAfterEveryEvent)
{
    const RunCase& c = GetParam();
    LongRun run(c.seed);
    run.StartCountsAt(c.startCounts);
    const auto fault = run.Run(c.events);
    // The message with *fault is built only when the assertion fails, so an empty optional is
    // never dereferenced.
    ASSERT_FALSE(fault.has_value()) << "seed " << c.seed << ", " << *fault;
    // Starting at 32700, 50,000 events give both counts time to reach the top; starting at 32767,
    // they must stay there.
    if (c.startCounts > 0) {
        EXPECT_EQ(run.State().RightCount, 32767) << "seed " << c.seed;
        EXPECT_EQ(run.State().WrongCount, 32767) << "seed " << c.seed;
    }
}

// Together well over a million events; the runs from near the top cross 32767.
INSTANTIATE_TEST_SUITE_P(Engine, LongRandomRun,
    ::testing::Values(RunCase{"seed_20261213", 20261213, 600'000, 0}, RunCase{"seed_7", 7, 400'000, 0},
        RunCase{"counts_near_top", 1, 50'000, 32'700}, RunCase{"counts_at_top", 2, 20'000, 32'767}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
