#pragma once

#include <string>

#include "engine/color.h"

// What the drill shows. The window keeps each field equal to one property of
// one control; a test records the writes. A write shows at once. Slots are
// 1 <= slot <= 10.
class DrillView {
public:
    virtual ~DrillView() = default;

    virtual void SetQuestionText(const std::string& text) = 0;
    virtual void SetChoiceText(int slot, const std::string& text) = 0;
    virtual void SetChoiceTextColor(int slot, Rgb color) = 0;
    // While a slot is disabled, no choice click arrives for it.
    virtual void SetChoiceEnabled(int slot, bool enabled) = 0;
    virtual void SetFeedbackCaption(const std::string& caption) = 0;
    // The caption last written.
    [[nodiscard]] virtual std::string FeedbackCaption() const = 0;
    virtual void SetFeedbackBackColor(Rgb color) = 0;
    virtual void SetFeedbackTextColor(Rgb color) = 0;
    virtual void SetRightCountCaption(const std::string& caption) = 0;
    virtual void SetWrongCountCaption(const std::string& caption) = 0;
};
