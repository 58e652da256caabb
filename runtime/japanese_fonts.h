#pragma once

#include <QFont>

// The windows name their faces as a Japanese desktop names them. Where such a
// face is not installed, Qt is to draw with the IPA face of the same design
// and metrics, failing that with another Japanese face of the same style
// (Gothic for Gothic, Mincho for Mincho), then with any Japanese face, never
// with boxes.
void InstallJapaneseFontSubstitutes();

// With no Japanese face installed at all, says so in one line on stderr,
// naming the faces and the Debian packages that provide them.
void ReportMissingJapaneseFonts();

// A font of the named face, or of the first installed stand-in for it. When
// the face drawn has Japanese glyphs, Qt is told not to look for fallbacks:
// that search is a large part of start-up and would find nothing better.
// Glyphs are fully hinted, crisp at small sizes as Japanese desktops draw
// them, and each is rasterised once instead of at several sub-pixel offsets.
QFont JapaneseFont(const QString& face);
