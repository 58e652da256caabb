/*
 * For reads a face once for a list of texts: each text's glyphs and the kerning range each glyph
 * may receive from its neighbours, or nullptr where the face's shaping cannot be foreseen. Ranges
 * turns these, for a font's stretch and letter spacing, into each text's lowest and highest
 * laid-out width, 64 to a pixel. Widths and Widest take a width straight from a range that is
 * closed, and measure with QFontMetricsF only the texts whose range stays open.
 */
#include "ui/look/table_widths.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QRawFont>
#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <utility>

#include "ui/look/layout_kerning.h"

namespace {

// QFixed's product, as Qt scales an advance by the letter spacing.
std::int64_t FixedProduct(std::int64_t a, std::int64_t b)
{
    // Rounds the magnitude of the 26.6 product half up, then applies the sign: a = -96 (-1.5) and
    // b = 128 (2.0) give (12288 + 32) >> 6 = 192, so -192, that is -3.0.
    const std::int64_t magnitude = (std::abs(a) * std::abs(b) + 0x20) >> 6;
    return (a < 0) != (b < 0) ? -magnitude : magnitude;
}

// Qt's pixel size for a font of points on a device (QFontPrivate::engineForScript).
qreal PixelSize(const QFont& font, const QPaintDevice& device)
{
    if (font.pixelSize() > 0) {
        return font.pixelSize();
    }
    // Rounded to hundredths, then to a whole pixel: 10.5 points at 96 dpi gives 14.
    return qRound(std::floor(font.pointSizeF() * device.logicalDpiY() / 72 * 100 + 0.5) / 100);
}

} // namespace

TableWidths::TableWidths(HintedAdvances advances, qreal pixelSize)
    : advances_(std::move(advances)), pixelSize_(pixelSize)
{
}

std::unique_ptr<TableWidths> TableWidths::For(const QFont& font, const QStringList& texts, const QPaintDevice& device)
{
    // Word spacing and spacing by pixels are not worked out here.
    if (font.wordSpacing() != 0 || (font.letterSpacingType() == QFont::AbsoluteSpacing && font.letterSpacing() != 0)) {
        return nullptr;
    }
    const QRawFont face = QRawFont::fromFont(font);
    auto advances = HintedAdvances::Of(font, face);
    if (!advances) {
        return nullptr;
    }
    std::vector<std::vector<std::uint32_t>> glyphs;
    std::vector<std::uint32_t> used;
    std::vector<std::uint64_t> pairs;
    for (const QString& text : texts) {
        // Characters the face lacks, or controls, would be shaped otherwise.
        if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control
                                                               || c.category() == QChar::Other_Format
                                                               || c.isSurrogate(); })) {
            return nullptr;
        }
        const QList<quint32> indexes = face.glyphIndexesForString(text);
        // Each UTF-16 unit must map to exactly one glyph, and glyph 0 marks a character the face
        // lacks.
        if (indexes.size() != text.size() || indexes.contains(0)) {
            return nullptr;
        }
        glyphs.emplace_back(indexes.begin(), indexes.end());
        // Every glyph goes into used, and each neighbour pair into pairs under its PairKey.
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            used.push_back(indexes.at(i));
            if (i > 0) {
                pairs.push_back(PairKey(indexes.at(i - 1), indexes.at(i)));
            }
        }
    }
    // LayoutKerning expects its glyphs sorted and each once; pairs are deduplicated as well.
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    const auto kerning = LayoutKerning(face, *advances, used, pairs);
    if (!kerning) {
        return nullptr;
    }
    std::unique_ptr<TableWidths> widths(new TableWidths(std::move(*advances), PixelSize(font, device)));
    widths->texts_ = texts;
    for (const std::vector<std::uint32_t>& text : glyphs) {
        std::vector<Glyph>& kerned = widths->glyphs_.emplace_back();
        for (std::size_t i = 0; i < text.size(); ++i) {
            // A glyph's position in the sorted used becomes its index into distinct_, by which
            // Ranges finds its hinted advance.
            const auto distinct = std::lower_bound(used.begin(), used.end(), text.at(i));
            Glyph glyph{std::size_t(distinct - used.begin()), 0, 0};
            if (i + 1 < text.size()) {
                // QHash::value yields a zeroed KerningRange for a pair that is not kerned.
                const KerningRange after = kerning->value(PairKey(text.at(i), text.at(i + 1)));
                // A glyph takes its share as first of the next pair and as second of the previous
                // one: in AVA the V gets the second values of (A, V) and the first values of (V,
                // A).
                glyph.kerningLow += after.firstLow;
                glyph.kerningHigh += after.firstHigh;
            }
            if (i > 0) {
                const KerningRange before = kerning->value(PairKey(text.at(i - 1), text.at(i)));
                glyph.kerningLow += before.secondLow;
                glyph.kerningHigh += before.secondHigh;
            }
            kerned.push_back(glyph);
        }
    }
    widths->distinct_ = std::move(used);
    return widths;
}

std::vector<TableWidths::Range> TableWidths::Ranges(const QFont& font) const
{
    const int stretch = font.stretch() == QFont::AnyStretch ? 100 : font.stretch();
    // HarfBuzz scales kerning by the engine's stretched size
    // (qharfbuzzng.cpp) by its own rounding, which the range allows a unit for.
    const std::int64_t kerningScale = std::int64_t(pixelSize_ * stretch / 100.0 * 64);
    const auto kerned = [&](int units, bool up) {
        // Font units scaled and widened by a unit either way: -80 units at scale 768 with 1000
        // units per em is -61.44, so -63 low and -60 high.
        const double exact = double(units) * double(kerningScale) / advances_.UnitsPerEm();
        return std::int64_t(up ? std::ceil(exact) + 1 : std::floor(exact) - 1);
    };
    const int spacing = font.letterSpacingType() == QFont::PercentageSpacing ? int(font.letterSpacing()) : 100;
    // The advance as laid out: hinted engines round what HarfBuzz gives to
    // the pixel (qtextengine.cpp), then the letter spacing scales it.
    const auto laidOut = [&](std::int64_t advance) {
        // Rounds to the nearest whole pixel, halves up: 95 becomes 64 and 100 becomes 128.
        const std::int64_t rounded = (advance + 32) & -64;
        if (spacing == 100 || spacing == 0) {
            return rounded;
        }
        // At 110% a rounded 640 gains FixedProduct(640, 640) / 100 = 64, giving 704, which is 11
        // pixels.
        return rounded + FixedProduct(std::int64_t(spacing - 100) * 64, rounded) / 100;
    };
    std::vector<std::int64_t> hinted(distinct_.size());
    std::transform(distinct_.begin(), distinct_.end(), hinted.begin(),
        [&](std::uint32_t glyph) { return advances_.Advance(glyph, pixelSize_, stretch); });
    std::vector<Range> ranges;
    ranges.reserve(glyphs_.size());
    for (const std::vector<Glyph>& text : glyphs_) {
        Range range;
        for (const Glyph& glyph : text) {
            const std::int64_t advance = hinted.at(glyph.distinct);
            // A bound with no kerning gets no extra unit, so an unkerned glyph keeps an exact
            // advance.
            const std::int64_t low = glyph.kerningLow != 0 ? kerned(glyph.kerningLow, false) : 0;
            const std::int64_t high = glyph.kerningHigh != 0 ? kerned(glyph.kerningHigh, true) : 0;
            // Each glyph is rounded on its own before the sum, as the engine rounds every advance.
            range.low += laidOut(advance + low);
            range.high += laidOut(advance + high);
        }
        ranges.push_back(range);
    }
    return ranges;
}

qreal TableWidths::Widest(const QFont& font, const QPaintDevice& device) const
{
    const std::vector<Range> ranges = Ranges(font);
    // The width some text surely reaches.
    const std::int64_t surelyReached = std::accumulate(ranges.begin(), ranges.end(), std::int64_t{0},
        [](std::int64_t reached, const Range& range) { return std::max(reached, range.low); });
    // Only a text that may reach that width may be the widest; where kerning
    // leaves its width open, Qt measures it.
    qreal widest = 0;
    std::unique_ptr<QFontMetricsF> metrics;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const Range& range = ranges.at(i);
        // A text whose highest width stays below a width some other text surely reaches cannot be
        // the widest.
        if (range.high < surelyReached) {
            continue;
        }
        if (range.low == range.high) {
            widest = std::max(widest, qreal(range.low) / 64);
        } else {
            // Built at most once, and only if some range is open.
            if (!metrics) {
                metrics = std::make_unique<QFontMetricsF>(font, &device);
            }
            widest = std::max(widest, metrics->horizontalAdvance(texts_.at(qsizetype(i))));
        }
    }
    return widest;
}

std::vector<qreal> TableWidths::Widths(const QFont& font, const QPaintDevice& device) const
{
    std::vector<qreal> widths;
    std::unique_ptr<QFontMetricsF> metrics;
    const std::vector<Range> ranges = Ranges(font);
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        // A closed range is the width itself, in pixels; an open one is measured.
        if (ranges.at(i).low == ranges.at(i).high) {
            widths.push_back(qreal(ranges.at(i).low) / 64);
            continue;
        }
        if (!metrics) {
            metrics = std::make_unique<QFontMetricsF>(font, &device);
        }
        widths.push_back(metrics->horizontalAdvance(texts_.at(qsizetype(i))));
    }
    return widths;
}
