#pragma once

#include <QFont>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "ui/look/hinted_advances.h"

class QPaintDevice;

// Texts' widths at a stretch, as QFontMetricsF measures them on a paint
// device, worked out from the face's tables: each glyph's hinted advance, the
// letter spacing, and the range kerning could add. Only texts whose kerning
// leaves their width open are measured by Qt, and so only their glyphs are
// loaded. For a face whose layout cannot be worked out so (see
// HintedAdvances and LayoutKerning) there is none.
class TableWidths {
public:
    static std::unique_ptr<TableWidths> For(const QFont& font, const QStringList& texts, const QPaintDevice& device);

    // The widest text's width in font at its stretch, the same number as the
    // widest of QFontMetricsF::horizontalAdvance on the device.
    qreal Widest(const QFont& font, const QPaintDevice& device) const;
    // Each text's width, as QFontMetricsF::horizontalAdvance gives it.
    std::vector<qreal> Widths(const QFont& font, const QPaintDevice& device) const;

private:
    struct Range {
        std::int64_t low = 0; // 1/64 pixel
        std::int64_t high = 0;
    };
    std::vector<Range> Ranges(const QFont& font) const;

    TableWidths(HintedAdvances advances, qreal pixelSize);

    HintedAdvances advances_;
    qreal pixelSize_;
    QStringList texts_;
    // Each text's glyphs, with the range kerning may add to each, in font units.
    struct Glyph {
        std::size_t distinct; // in distinct_
        int kerningLow;
        int kerningHigh;
    };
    std::vector<std::vector<Glyph>> glyphs_;
    std::vector<std::uint32_t> distinct_; // the glyphs of all texts, each once
};
