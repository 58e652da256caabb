#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/drill_texts.h"
#include "ui/look/control_design.h"
#include "ui/look/twips.h"

class ChoiceBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Builds a window's controls from its table, placed in twips on parent, in
// the table's order, which is also the order the Tab key visits them in.
// Each is named after its design, for assistive technology and tests; the
// windows get their controls handed back, typed.
std::vector<QWidget*> CreateControls(std::span<const ControlDesign> designs, QWidget& parent, const TwipsScale& scale);

// The drill window's controls that its code works with.
struct DrillWindowControls {
    QLineEdit* question = nullptr; // Text1
    std::array<ChoiceBox*, kSlotEntries> choices{}; // by slot, Text3 to Text12; entry 0 unused
    QLabel* rightHeading = nullptr; // Label4
    QLabel* wrongHeading = nullptr; // Label5
    QLabel* rightCount = nullptr; // Label6
    QLabel* wrongCount = nullptr; // Label7
    QLabel* feedback = nullptr; // Label8
    QPushButton* next = nullptr; // Command1
    QPushButton* end = nullptr; // Command2
};
DrillWindowControls CreateDrillWindowControls(QWidget& client, const TwipsScale& scale);

// The explanation window's one control that its code works with.
struct ExplanationWindowControls {
    QPushButton* close = nullptr; // Command1
};
ExplanationWindowControls CreateExplanationWindowControls(QDialog& window, const TwipsScale& scale);

// The client area of a window: its back colour, filled in.
void PaintClientArea(QWidget& client, const WindowDesign& design);
