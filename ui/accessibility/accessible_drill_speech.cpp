/*
 * Speaks the drill's new question or judgement once per event: QuestionShown and FeedbackShown
 * only set a flag and queue one Speak call, which runs after the current event ends and reads both
 * flags together. When both are set in one event the question is said and the judgement is not.
 * Each spoken text goes to the notice and then out through the said signal.
 */
#include "ui/accessibility/accessible_drill_speech.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <utility>

AccessibleDrillSpeech::AccessibleDrillSpeech(const Controls& controls)
    : QObject(&controls.window)
    , controls_(controls)
    , notice_(controls.window)
{
}

QString AccessibleDrillSpeech::Judgement() const
{
    const QString counts = controls_.rightCount.accessibleName() + QStringLiteral("、")
        + controls_.wrongCount.accessibleName();
    const QString caption = controls_.feedback.text();
    // With an empty feedback caption only the counts are said, as "正解 1、間違い 0"; otherwise it is
    // the caption, "。" and the counts.
    return caption.isEmpty() ? counts : caption + QStringLiteral("。") + counts;
}

void AccessibleDrillSpeech::QuestionShown()
{
    questionShown_ = true;
    SpeakWhenEventDone();
}

void AccessibleDrillSpeech::FeedbackShown()
{
    judged_ = !controls_.feedback.text().isEmpty();
    SpeakWhenEventDone();
}

void AccessibleDrillSpeech::SpeakWhenEventDone()
{
    // Several calls in one event queue a single Speak, so the window's updates all land before
    // anything is said.
    if (!speakPending_) {
        speakPending_ = true;
        QMetaObject::invokeMethod(this, &AccessibleDrillSpeech::Speak, Qt::QueuedConnection);
    }
}

void AccessibleDrillSpeech::Speak()
{
    // The flags are cleared before the visibility check, so anything raised while the window is
    // hidden is dropped, not kept for later.
    const bool question = std::exchange(questionShown_, false);
    const bool judged = std::exchange(judged_, false);
    speakPending_ = false;
    if (!controls_.window.isVisible()) {
        return; // the start: the screen reader reads the window when it shows
    }
    const QWidget* focus = QApplication::focusWidget();
    if (question) {
        // The question box in focus reads its new verse itself.
        if (focus != &controls_.question) {
            Say(controls_.question.text());
        }
    } else if (judged) {
        Say(Judgement());
    }
}

void AccessibleDrillSpeech::Say(const QString& text)
{
    notice_.Say(text);
    emit said(text);
}
