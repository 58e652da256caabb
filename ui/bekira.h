#pragma once

#include <QMainWindow>
#include <array>
#include <string_view>

#include "engine/drill_engine.h"
#include "engine/mersenne_random.h"
#include "ui/control_factory.h"

class AccessibleDrillSpeech;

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

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenuBar();
    void BuildClientArea();
    void ShowPictures();
    // Sets each text box's face so that every text it can show stands whole in it.
    void FitTextsToBoxes();
    [[nodiscard]] ChoiceBox& ChoiceBoxOf(int slot) const;

    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void ChoiceBoxClicked(std::string_view box);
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

    DrillWindowControls controls_;
    bool picturesAsked_ = false;
    AccessibleDrillSpeech* speech_ = nullptr; // a child of the window
};
