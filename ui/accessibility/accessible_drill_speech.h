#pragma once

#include <QObject>
#include <QString>

#include "ui/accessibility/accessible_notice.h"

class QLabel;
class QLineEdit;
class QWidget;

// What a screen reader says of the drill beyond what it reads of the control
// in focus: after a judged click the judgement and both counts, after 次へ
// the new upper verse. The texts come from what the window shows; nothing
// here decides anything about the drill. Each is said once, through an
// accessible notice, after the event that wrote it has run to its end and
// the counts are final.
//
// Why not the focus's move to 次へ when a right answer or the reveal locks the
// boxes (with the judgement as 次へ's description): Orca 43 drops that move
// when 次へ had the focus just before the click. The clicked box's focus event
// is still queued when 次へ's arrives, Orca skips it as outdated
// (event_manager.py: "more recent event of the same type in a different
// object"), and then ignores a focus on the object it already had
// (orca.py, setLocusOfFocus). So 次へ, then a right answer, said nothing.
class AccessibleDrillSpeech final : public QObject {
    Q_OBJECT
public:
    struct Controls {
        QWidget& window;
        QLineEdit& question;
        QLabel& feedback;
        QLabel& rightCount;
        QLabel& wrongCount;
    };
    // Belongs to controls.window, where tests find it.
    explicit AccessibleDrillSpeech(const Controls& controls);

    // Each is called when the window has shown a new question or feedback.
    void QuestionShown();
    void FeedbackShown();

    // The judgement and both counts as spoken: "間違いです。正解 0、間違い 1".
    [[nodiscard]] QString Judgement() const;
signals:
    // Each text as it is handed to the screen reader.
    void said(const QString& text);

private:
    void Say(const QString& text);
    void SpeakWhenEventDone();
    void Speak();

    Controls controls_;
    AccessibleNotice notice_;
    bool questionShown_ = false;
    bool judged_ = false;
    bool speakPending_ = false;
};
