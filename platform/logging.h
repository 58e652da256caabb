#pragma once

#include <QLoggingCategory>

// The program's diagnostics, by category, so that users and tests turn them
// on and off by rule (QT_LOGGING_RULES="hyakunin.drill.*.debug=true").
// Information and warnings show by default, debug messages when a rule asks.
Q_DECLARE_LOGGING_CATEGORY(lcFonts) // "hyakunin.drill.fonts": faces and their fit
Q_DECLARE_LOGGING_CATEGORY(lcTranslation) // "hyakunin.drill.translation": Qt's own words

// Keeps Qt's own warnings that no user action causes and that say nothing a
// user can act on off stderr. Rules in QT_LOGGING_RULES or QT_LOGGING_CONF
// still turn them on.
//
// qt.qpa.wayland.textinput: under GNOME (mutter speaks text-input v3), each
// window that closes with the keyboard focus draws "Got leave event for
// surface 0x0": mutter's leave names a surface the program has already
// destroyed, which reaches Qt as none, and
// QWaylandTextInputv3::zwp_text_input_v3_leave warns that it is not the one
// it entered, then ignores it. Harmless; not fixed as of Qt 6.8.2.
void QuietQtNoise();
