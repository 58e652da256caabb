#pragma once

#include <QFont>
#include <QHash>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "ui/look/hinted_advances.h"
#include "ui/look/layout_kerning.h"

class QLineEdit;

// The widest of a box's texts at a stretch, as QFontMetricsF measures it in
// the box, worked out from the face's tables: each glyph's hinted advance,
// the letter spacing, and the range kerning could add. Only the few texts
// whose kerning leaves open which is the widest are measured by Qt, and so
// only their glyphs are loaded. For a face whose layout cannot be worked out
// so (see HintedAdvances and LayoutKerning) there is none.
class TableWidths {
public:
    static std::unique_ptr<TableWidths> For(const QFont& font, const QStringList& texts, const QLineEdit& box);

    // The widest text's width in font at its stretch, the same number as the
    // widest of QFontMetricsF::horizontalAdvance in the box.
    qreal Widest(const QFont& font, const QLineEdit& box) const;

private:
    TableWidths(HintedAdvances advances, QHash<std::uint64_t, KerningRange> kerning, qreal pixelSize);

    HintedAdvances advances_;
    QHash<std::uint64_t, KerningRange> kerning_;
    qreal pixelSize_;
    QStringList texts_;
    std::vector<std::vector<std::uint32_t>> glyphs_; // of each text
};
