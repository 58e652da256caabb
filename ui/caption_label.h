#pragma once

#include <QLabel>

// A label that draws its caption from its top edge, wrapped within its width,
// with lines one em apart as the faces the windows name space them. The IPA
// faces that stand in for them space lines wider, and a wrapped caption would
// lose its last line. What lines do not fit are cut off.
class CaptionLabel final : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};
