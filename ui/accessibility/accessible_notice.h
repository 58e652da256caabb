#pragma once

#include <QAccessibleInterface>
#include <QPointer>
#include <QString>

class QWidget;

// A notice for screen readers alone: an object that only assistive technology
// sees, with the notification role, that speaks a text when it is shown.
// Nothing on screen changes and the focus stays where it is.
//
// Why this route: with Qt 6.4's AT-SPI bridge a changed name or description
// reaches the screen reader as an object reference instead of the new text
// (AtSpiAdaptor::notify, cases NameChanged and DescriptionChanged, in
// src/gui/accessible/linux/atspiadaptor.cpp), QAccessible::Alert events are
// dropped there, and announcement events only came with Qt 6.8. A
// notification's "showing" state change is sent as it is, and Orca speaks a
// shown notification whatever has the focus. From Qt 6.8 the notice speaks
// through an announcement (AT-SPI's object:announcement, which Orca speaks
// from version 45), which carries its text.
class AccessibleNotice final {
public:
    // owner: the window the notice belongs to, its parent for the screen reader.
    explicit AccessibleNotice(QWidget& owner);
    ~AccessibleNotice();
    AccessibleNotice(const AccessibleNotice&) = delete;
    AccessibleNotice& operator=(const AccessibleNotice&) = delete;

    // Speaks text, once, if a screen reader listens.
    void Say(const QString& text);

private:
    class Interface;
    Interface* interface_; // owned by Qt's accessibility cache once registered
};
