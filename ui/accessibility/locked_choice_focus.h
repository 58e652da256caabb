#pragma once

#include <span>

class ChoiceBox;
class QWidget;

// Where the choice box holding the focus is about to be locked, hands the
// focus straight to the first control after the choice boxes in tab order
// (次へ), where Qt would walk it there one box at a time as each box is
// locked. The focus ends where it always did, in one step instead of up to
// ten: Orca 43 takes a burst of more than 50 events for a flood and drops the
// notices queued in it (event_manager.py, _pruneEventsDuringFlood), which
// silenced the judgement said just after a lock.
void PassFocusBeyondChoices(QWidget& box, std::span<ChoiceBox* const> choices);
