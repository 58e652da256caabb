#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/drill_texts.h"
#include "engine/drill_view.h"

// A view that keeps what the engine wrote, field by field, and the order of
// the writes. A colour never written stays empty, as the window's own colour
// would show then.
class RecordingView final : public DrillView {
public:
    std::string question;
    std::array<std::string, kSlotEntries> choiceText;
    std::array<std::optional<Rgb>, kSlotEntries> choiceColor;
    std::array<bool, kSlotEntries> choiceEnabled{};
    std::string feedbackCaption;
    std::optional<Rgb> feedbackBack;
    std::optional<Rgb> feedbackText;
    std::string rightCaption;
    std::string wrongCaption;
    std::vector<std::string> writes;
    bool logWrites = true; // off for long runs, where the log would only grow

    RecordingView() { choiceEnabled.fill(true); } // the window opens every box

    void SetQuestionText(const std::string& text) override
    {
        Log("QuestionText");
        question = text;
    }
    void SetChoiceText(int slot, const std::string& text) override
    {
        Log("ChoiceText", slot);
        choiceText.at(slot) = text;
    }
    void SetChoiceTextColor(int slot, Rgb color) override
    {
        Log("ChoiceTextColor", slot);
        choiceColor.at(slot) = color;
    }
    void SetChoiceEnabled(int slot, bool enabled) override
    {
        Log("ChoiceEnabled", slot);
        choiceEnabled.at(slot) = enabled;
    }
    void SetFeedbackCaption(const std::string& caption) override
    {
        Log("FeedbackCaption");
        feedbackCaption = caption;
    }
    [[nodiscard]] std::string FeedbackCaption() const override { return feedbackCaption; }
    void SetFeedbackBackColor(Rgb color) override
    {
        Log("FeedbackBackColor");
        feedbackBack = color;
    }
    void SetFeedbackTextColor(Rgb color) override
    {
        Log("FeedbackTextColor");
        feedbackText = color;
    }
    void SetRightCountCaption(const std::string& caption) override
    {
        Log("RightCountCaption");
        rightCaption = caption;
    }
    void SetWrongCountCaption(const std::string& caption) override
    {
        Log("WrongCountCaption");
        wrongCaption = caption;
    }

    [[nodiscard]] bool AllChoices(bool enabled) const
    {
        for (int slot = 1; slot <= kSlotCount; ++slot) {
            if (choiceEnabled.at(slot) != enabled) {
                return false;
            }
        }
        return true;
    }

private:
    void Log(const char* field, int slot = 0)
    {
        if (!logWrites) {
            return;
        }
        writes.push_back(slot == 0 ? std::string(field) : std::string(field) + " " + std::to_string(slot));
    }
};
