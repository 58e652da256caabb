#pragma once

#include <QFont>
#include <QStringList>

class QLineEdit;
class QPaintDevice;

// The font a line box draws its texts in, so that the widest of them ends
// inside the box and the box never scrolls it sideways. The box keeps its
// place and size; a face whose glyphs advance wider than the designed face's
// (Noto CJK and VL Gothic set kana full-width where the IPA P faces set them
// narrow) is drawn narrower by Qt's stretch, chosen once for the face from
// the widest text. The faces the windows were designed with are left as they
// are: every text fits them as designed.
QFont FittedToBox(const QFont& font, const QStringList& texts, const QLineEdit& box);

// Which of texts is the widest in font on device (the first of the widest),
// as QFontMetricsF measures them there.
qsizetype WidestOf(const QFont& font, const QStringList& texts, const QPaintDevice& device);

// The widest width, in the box's pixels, that a text may have in it and still
// stand whole, with the caret after its last character, without a scroll.
int RoomForText(const QLineEdit& box);
