#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/mersenne_random.h"
#include "engine/random_source.h"

// A random source that yields exactly the values a test lists, in order, and
// counts what was taken. When the list runs out it either fails the test or,
// if asked to, goes on from a seeded generator so long runs stay replayable.
class ScriptedRandom final : public RandomSource {
public:
    // A value that DrawOneTo(…, 100) turns into poem p, and one that
    // DrawOneTo(…, 10) turns into slot s.
    static float ValueForPoem(int p) { return (static_cast<float>(p) - 0.5F) / 100.0F; }
    static float ValueForSlot(int s) { return (static_cast<float>(s) - 0.5F) / 10.0F; }

    ScriptedRandom& Value(float r, int times = 1)
    {
        values_.insert(values_.end(), static_cast<std::size_t>(times), r);
        return *this;
    }
    ScriptedRandom& Slot(int s) { return Value(ValueForSlot(s)); }
    ScriptedRandom& Poems(std::initializer_list<int> poems)
    {
        for (int p : poems) {
            Value(ValueForPoem(p));
        }
        return *this;
    }
    // After the listed values, yields the last one for ever.
    ScriptedRandom& ThenRepeatLast()
    {
        repeat_last_ = true;
        return *this;
    }
    ScriptedRandom& ThenSeeded(std::uint64_t seed)
    {
        continuation_.emplace(seed);
        return *this;
    }

    void SeedRandomFromClock() override { ++seeds_; }

    float NextRandom() override
    {
        ++taken_;
        if (next_ < values_.size()) {
            return values_[next_++];
        }
        if (repeat_last_ && !values_.empty()) {
            return values_.back();
        }
        if (continuation_) {
            return continuation_->NextRandom();
        }
        throw std::logic_error("the scripted random values ran out");
    }

    [[nodiscard]] int Seeds() const { return seeds_; }
    [[nodiscard]] int Taken() const { return taken_; }
    [[nodiscard]] std::size_t Left() const { return values_.size() - next_; }

private:
    std::vector<float> values_;
    std::size_t next_ = 0;
    bool repeat_last_ = false;
    std::optional<MersenneRandom> continuation_;
    int seeds_ = 0;
    int taken_ = 0;
};
