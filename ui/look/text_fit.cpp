#include "ui/look/text_fit.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <memory>
#include <iterator>
#include <numeric>
#include <vector>

#include "platform/logging.h"
#include "ui/look/japanese_fonts.h"
#include "ui/look/table_widths.h"

namespace {

// A line edit keeps its text this far from each side of its contents
// (QLineEditPrivate::horizontalMargin, qlineedit_p.h), and scrolls once the
// caret would reach the right side.
constexpr int kLineEditMargin = 2;
// Narrower than this, glyphs lose their shape; no Debian face needs it.
constexpr int kNarrowestStretch = 70;

qreal WidestText(const QFont& font, const QStringList& texts, const QLineEdit& box)
{
    const QFontMetricsF metrics(font, &box);
    return std::accumulate(texts.begin(), texts.end(), qreal(0),
        [&metrics](qreal widest, const QString& text) { return std::max(widest, metrics.horizontalAdvance(text)); });
}

} // namespace

qsizetype WidestOf(const QFont& font, const QStringList& texts, const QPaintDevice& device)
{
    std::vector<qreal> widths;
    if (const std::unique_ptr<TableWidths> tables = TableWidths::For(font, texts, device)) {
        widths = tables->Widths(font, device);
    } else {
        const QFontMetricsF metrics(font, &device);
        std::transform(texts.begin(), texts.end(), std::back_inserter(widths),
            [&metrics](const QString& text) { return metrics.horizontalAdvance(text); });
    }
    return std::distance(widths.begin(), std::max_element(widths.begin(), widths.end()));
}

int RoomForText(const QLineEdit& box)
{
    const int frame = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &box) : 0;
    const QMargins text = box.textMargins();
    // Less one pixel for the caret, and one more so that a width that rounds
    // up still ends left of the edge.
    return box.contentsRect().width() - 2 * frame - text.left() - text.right() - 2 * kLineEditMargin - 2;
}

QFont FittedToBox(const QFont& font, const QStringList& texts, const QLineEdit& box)
{
    if (DrawnInDesignedFace(font)) {
        return font;
    }
    const int room = RoomForText(box);
    // Shaping every text at each stretch tried loads nearly every glyph of
    // the anthology; the face's tables give the same widest width without.
    // A face whose layout they cannot settle is still measured by shaping.
    const std::unique_ptr<TableWidths> tables = TableWidths::For(font, texts, box);
    const auto widestAt = [&](const QFont& stretched) {
        return tables ? tables->Widest(stretched, box) : WidestText(stretched, texts, box);
    };
    QFont fitted = font;
    int stretch = 100;
    qreal widest = widestAt(fitted);
    // Hinting rounds each glyph's advance, so the width found is checked at
    // each stretch tried rather than scaled once.
    while (std::ceil(widest) > room && stretch > kNarrowestStretch) {
        stretch = std::max(kNarrowestStretch, std::min(stretch - 1, int(stretch * room / widest)));
        fitted.setStretch(stretch);
        widest = widestAt(fitted);
    }
    qCDebug(lcFonts, "%s %gpt in %s: stretch %d%%, widest text %.1f px of %d px room", qPrintable(font.family()),
        font.pointSizeF(), qPrintable(box.objectName()), stretch, widest, room);
    return fitted;
}
