#include "ui/caption_label.h"

#include <QCache>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "ui/look/japanese_fonts.h"
#include "ui/look/table_widths.h"

namespace {

// The rows of ink that text drawn in face has above and below its baseline,
// as the screen shows them: a glyph's bounding box overstates them by up to a
// row where its edge is only faintly drawn.
std::pair<int, int> InkRows(const QString& text, const QFont& face, const QPaintDevice& device)
{
    const QFontMetricsF metrics(face, &device);
    const int baseline = int(std::ceil(metrics.ascent())) + 2;
    QImage canvas(int(std::ceil(metrics.horizontalAdvance(text))) + 8,
        baseline + int(std::ceil(metrics.descent())) + 4, QImage::Format_Grayscale8);
    const auto dotsPerMeter = [](int dpi) { return int(std::lround(dpi / 0.0254)); };
    canvas.setDotsPerMeterX(dotsPerMeter(device.logicalDpiX()));
    canvas.setDotsPerMeterY(dotsPerMeter(device.logicalDpiY()));
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.setFont(face);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(4, baseline), text);
    painter.end();

    int first = canvas.height();
    int last = -1;
    for (int y = 0; y < canvas.height(); ++y) {
        const uchar* row = canvas.constScanLine(y);
        if (std::any_of(row, row + canvas.width(), [](uchar grey) { return grey < 128; })) {
            first = std::min(first, y);
            last = y;
        }
    }
    return last < 0 ? std::pair{0, 0} : std::pair{baseline - first, last + 1 - baseline};
}

// Where a face sets a one-line caption wider than the designed face does
// (VL Gothic's bold kana in "下の句は何ですか"), it is drawn narrower by Qt's
// stretch until it ends 2 px inside each edge. Longer captions wrap as
// designed; the designed faces are left as they are.
void NarrowToOneLine(QFont& font, const QString& caption, int width, const QPaintDevice& device)
{
    constexpr qreal kEdge = 2;
    constexpr qreal kMostNarrowing = 0.8;
    const qreal room = width - 2 * kEdge;
    const auto wide = [&] { return std::ceil(QFontMetricsF(font, &device).horizontalAdvance(caption)) + 1; };
    if (DrawnInDesignedFace(font) || wide() <= room || wide() * kMostNarrowing > room) {
        return;
    }
    // Each stretch tried would load an engine and the caption's glyphs; the
    // face's tables give the same widths without, where they can.
    const std::unique_ptr<TableWidths> tables = TableWidths::For(font, QStringList{caption}, device);
    const auto narrowed = [&] { return tables ? std::ceil(tables->Widest(font, device)) + 1 : wide(); };
    for (int stretch = 99; stretch >= int(kMostNarrowing * 100) && narrowed() > room; --stretch) {
        font.setStretch(stretch);
    }
}

} // namespace

const CaptionLabel::Fit& CaptionLabel::FitCaption() const
{
    const int height = contentsRect().height();
    const int width = contentsRect().width();
    if (fit_.height == height && fit_.width == width && fit_.text == text() && fit_.font == font()) {
        return fit_;
    }
    // Every label that shows a caption in the same font and size shares its
    // fit, measured once a run: the counts' labels show the same numbers, and
    // each opening of the explanation window builds its labels anew.
    static QCache<QString, Fit> measured(64);
    const QString key = QStringLiteral("%1\x1f%2\x1f%3\x1f%4\x1f%5")
                            .arg(text(), font().key())
                            .arg(height)
                            .arg(width)
                            .arg(logicalDpiY());
    if (const Fit* known = measured.object(key)) {
        fit_ = *known;
        return fit_;
    }
    fit_ = {text(), font(), height, width, font(), 0, 0};
    NarrowToOneLine(fit_.drawn, fit_.text, width, *this);
    // A face whose glyphs stand taller than the label (Noto CJK's ideographs
    // fill more of the em than the IPA faces') is drawn smaller until they fit.
    for (int attempt = 0; attempt < 4; ++attempt) {
        std::tie(fit_.inkAbove, fit_.inkBelow) = InkRows(fit_.text, fit_.drawn, *this);
        const int inkHeight = fit_.inkAbove + fit_.inkBelow;
        if (inkHeight <= height || height <= 0) {
            break;
        }
        fit_.drawn.setPointSizeF(fit_.drawn.pointSizeF() * (height - 0.5) / inkHeight);
    }
    measured.insert(key, new Fit(fit_));
    return fit_;
}

QFont CaptionLabel::DrawnFont() const
{
    return FitCaption().drawn;
}

void CaptionLabel::paintEvent(QPaintEvent* event)
{
    // Only the border, if any: QLabel's own painting would draw the caption again.
    QFrame::paintEvent(event); // NOLINT(bugprone-parent-virtual-call)
    // An empty caption draws nothing; laying it out would load its face
    // (the judgement's large bold one) before it is first needed.
    if (text().isEmpty()) {
        return;
    }
    const QRectF area = contentsRect();
    const Fit& fit = FitCaption();

    QTextLayout layout(text(), fit.drawn, this);
    QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(area.width());
    }
    layout.endLayout();

    // Lines stand as the face spaces them where they fit. Otherwise they are
    // one em apart, as the faces the windows name space them, and the
    // baselines move up as far as the glyphs' ink allows, so that faces with
    // tall ascents (Noto CJK) do not lose the bottom of a caption that the
    // IPA faces draw whole.
    const QFontMetricsF metrics(fit.drawn, this);
    const int lines = layout.lineCount();
    qreal pitch = metrics.lineSpacing();
    qreal baseline = metrics.ascent();
    if ((lines - 1) * pitch + metrics.ascent() + metrics.descent() > area.height()) {
        pitch = fit.drawn.pointSizeF() * logicalDpiY() / 72.0;
        const qreal lowestFitting = area.height() - (lines - 1) * pitch - fit.inkBelow;
        // Glyphs stand on whole pixels: less than half a pixel too low rounds away.
        if (baseline - lowestFitting >= 0.5) {
            baseline = std::max<qreal>(fit.inkAbove, lowestFitting);
        }
    }
    for (int i = 0; i < lines; ++i) {
        QTextLine line = layout.lineAt(i);
        line.setPosition(QPointF(0, i * pitch + baseline - line.ascent()));
    }

    QPainter painter(this);
    painter.setClipRect(area);
    painter.setPen(palette().color(foregroundRole()));
    layout.draw(&painter, area.topLeft());
}
