#pragma once

#include <QMainWindow>
#include <array>

#include "drill/drill_engine.h"
#include "runtime/mersenne_random.h"

class QLabel;
class QLineEdit;

// The drill window. It owns the drill's state and verses, shows what the
// engine writes to its view, and hands each event to one engine operation or
// one run-time service.
class BEKIRA final : public QMainWindow, public DrillView {
    Q_OBJECT
public:
    BEKIRA();

    void SetQuestionText(const std::string& text) override;
    void SetChoiceText(int slot, const std::string& text) override;
    void SetChoiceTextColor(int slot, Rgb color) override;
    void SetChoiceEnabled(int slot, bool enabled) override;
    void SetFeedbackCaption(const std::string& caption) override;
    [[nodiscard]] std::string FeedbackCaption() const override;
    void SetFeedbackBackColor(Rgb color) override;
    void SetFeedbackTextColor(Rgb color) override;
    void SetRightCountCaption(const std::string& caption) override;
    void SetWrongCountCaption(const std::string& caption) override;

private:
    void BuildMenuBar();
    void BuildClientArea();
    // Sets each text box's face so that every text it can show stands whole in it.
    void FitTextsToBoxes();
    [[nodiscard]] QLineEdit& ChoiceBoxOf(int slot) const;

    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void Text3_Click();
    void Text4_Click();
    void Text5_Click();
    void Text6_Click();
    void Text7_Click();
    void Text8_Click();
    void Text9_Click();
    void Text10_Click();
    void Text11_Click();
    void Text12_Click();
    void bekirasetsu_Click();
    void IDMexit_Click();

    VerseTable verses_;
    DrillState state_;
    MersenneRandom random_;
    DrillEngine engine_{verses_, state_, *this, random_};

    QLineEdit* text1_ = nullptr;
    std::array<QLineEdit*, kSlotEntries> choiceBoxes_{}; // by slot; entry 0 unused
    QLabel* rightCount_ = nullptr; // Label6
    QLabel* wrongCount_ = nullptr; // Label7
    QLabel* feedback_ = nullptr; // Label8
};
