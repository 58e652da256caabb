#pragma once

#include <QFont>

// The windows name their faces as a Japanese desktop names them. Where such a
// face is not installed, Qt is to draw with the IPA face of the same design
// and metrics, failing that with another Japanese face of the same style
// (Gothic for Gothic, Mincho for Mincho), then with any Japanese face, never
// with boxes. JapaneseFont installs these substitutes on its first call; a
// second call of this changes nothing.
void InstallJapaneseFontSubstitutes();

// A font of the named face, drawn by the face itself or by the first
// installed stand-in for it. When that face has Japanese glyphs, Qt is told
// not to look for fallbacks: that search is a large part of start-up and would
// find nothing better. With no Japanese face installed at all, says so once on
// the log, naming the faces and the Debian packages that provide them.
// Glyphs are fully hinted, crisp at small sizes as Japanese desktops draw
// them, and each is rasterised once instead of at several sub-pixel offsets.
QFont JapaneseFont(const QString& face);

// Whether font is drawn in the face the windows were designed with (the IPA
// face that stands in for the named one): texts then fit their boxes as
// designed, with no need to measure them.
bool DrawnInDesignedFace(const QFont& font);
