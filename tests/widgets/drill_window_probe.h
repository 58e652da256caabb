#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <optional>

#include "engine/drill_texts.h"
#include "engine/verse_table.h"
#include "ui/bekira.h"
#include "ui/drill_window_design.h"

// Reads a drill window the way a user does: by what its controls show. The
// right slot is found from the verses, never from the engine's state.
class DrillWindowProbe {
public:
    explicit DrillWindowProbe(BEKIRA& window)
        : window_(window)
    {
        verses_.LoadVerses();
    }

    template <class Control = QWidget> Control& Find(const char* name) const
    {
        auto* control = window_.findChild<Control*>(QString::fromLatin1(name));
        if (control == nullptr) {
            qFatal("no control named %s", name);
        }
        return *control;
    }

    QLineEdit& Choice(int slot) const { return Find<QLineEdit>(kChoiceBoxNames.at(slot)); }
    QString Caption(const char* label) const { return Find<QLabel>(label).text(); }
    QString Feedback() const { return Caption("Label8"); }
    QString RightCount() const { return Caption("Label6"); }
    QString WrongCount() const { return Caption("Label7"); }
    QString Question() const { return Find<QLineEdit>("Text1").text(); }

    // The poem whose upper verse is the question; 0 if none is.
    int AskedPoem() const
    {
        for (int poem = 1; poem <= kPoemCount; ++poem) {
            if (Question() == QString::fromStdString(verses_.UpperVerses.at(poem))) {
                return poem;
            }
        }
        return 0;
    }

    // The slot whose text is its prefix followed by the asked poem's lower verse.
    int RightSlot() const
    {
        const QString lower = QString::fromStdString(verses_.LowerVerses.at(AskedPoem()));
        for (int slot = 1; slot <= kSlotCount; ++slot) {
            if (Choice(slot).text() == QString::fromStdString(std::string(ChoicePrefix.at(slot))) + lower) {
                return slot;
            }
        }
        return 0;
    }
    int WrongSlot(int nth = 0) const
    {
        const int right = RightSlot();
        int slot = 1 + nth;
        return slot >= right ? slot + 1 : slot;
    }

    QColor TextColor(int slot) const { return Choice(slot).palette().color(QPalette::Disabled, QPalette::Text); }
    QColor Back(const char* label) const { return Find<QLabel>(label).palette().color(QPalette::Window); }
    QColor Fore(const char* label) const { return Find<QLabel>(label).palette().color(QPalette::WindowText); }

    bool AllChoicesEnabled(bool enabled) const
    {
        for (int slot = 1; slot <= kSlotCount; ++slot) {
            if (Choice(slot).isEnabled() != enabled) {
                return false;
            }
        }
        return true;
    }

    // A click as the window system delivers it: through the top-level window,
    // so a modal window blocks it as it would block the user.
    void ClickAt(QWidget& control, Qt::MouseButton button = Qt::LeftButton) const
    {
        QTest::mouseClick(window_.windowHandle(), button, {}, control.mapTo(&window_, control.rect().center()));
    }
    // Clicks in quick succession, each press a millisecond after the last
    // release: the window system makes each second press a double click.
    void QuickClicksAt(QWidget& control, int clicks) const
    {
        QWindow* window = window_.windowHandle();
        const QPoint local = control.mapTo(&window_, control.rect().center());
        const QPointF global = window->mapToGlobal(QPointF(local));
        for (int click = 0; click < clicks; ++click) {
            qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, {},
                ++QTest::lastMouseTimestamp);
            qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease, {},
                ++QTest::lastMouseTimestamp);
            QCoreApplication::processEvents();
        }
        QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval; // the next click stands alone
    }
    void ClickChoice(int slot) const { ClickAt(Choice(slot)); }
    void ClickNext() const { ClickAt(Find("Command1")); }

private:
    BEKIRA& window_;
    VerseTable verses_;
};
