#pragma once

class QWidget;

// A window whose texts a screen reader reads when it opens, after its title:
// the window's accessible description is the captions of its labels, in the
// order they were built.
//
// Why: Orca 43 reads a dialog's own labels on opening only where each has at
// least three blank-separated words (speech_generator.py,
// _generateUnrelatedLabels, minimumWords = 3 for dialogs), which Japanese,
// written without blanks, never has; it then reads the description instead.
void DescribeWindowByItsTexts(QWidget& window);
