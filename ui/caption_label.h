#pragma once

#include <QFont>
#include <QLabel>

// A label that draws its caption from its top edge, wrapped within its width.
// Where the face's own line spacing does not fit the label, lines stand one em
// apart, as the faces the windows name space them, with the glyphs kept
// inside the label. What lines do not fit are cut off.
class CaptionLabel final : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // The font the caption is drawn in: the label's, or a smaller one where
    // the face's glyphs stand taller than the label.
    [[nodiscard]] QFont DrawnFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // How the caption's glyphs fit the label: the font they are drawn in and
    // the rows of ink above and below the baseline. Measured once a run for
    // each caption, font and height, from the caption drawn off screen: the
    // glyphs' bounding boxes overstate the ink by a row in about half the
    // captions, which would move them by a pixel.
    struct Fit {
        QString text;
        QFont font;
        int height = -1;
        int width = -1;
        QFont drawn;
        int inkAbove = 0;
        int inkBelow = 0;
    };
    const Fit& FitCaption() const;

    mutable Fit fit_;
};
