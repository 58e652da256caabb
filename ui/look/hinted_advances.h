#pragma once

#include <QFont>
#include <QRawFont>
#include <cstdint>
#include <optional>
#include <utility>

#include "ui/look/sfnt_reader.h"

// Each glyph's advance as Qt's FreeType engine lays text out with full
// hinting, worked out from the face's own tables without loading a glyph:
// the advance of 'hmtx' scaled as FreeType scales it for the engine's size and
// stretch, rounded to the pixel. Only for a face whose hinting cannot move an
// advance (see Of); other faces have none.
class HintedAdvances {
public:
    // For font drawn in face; nothing where the engine could advance a glyph
    // otherwise.
    static std::optional<HintedAdvances> Of(const QFont& font, const QRawFont& face);

    // In 1/64 pixel, a whole number of pixels, at the engine's pixel size.
    int Advance(std::uint32_t glyph, qreal pixelSize, int stretch) const;
    // In the face's units.
    int DesignAdvance(std::uint32_t glyph) const;
    int UnitsPerEm() const { return unitsPerEm_; }

private:
    explicit HintedAdvances(SfntReader metrics) : metrics_(std::move(metrics)) {}

    SfntReader metrics_; // 'hmtx'
    std::uint32_t advances_ = 0; // glyphs after the last advance have it too
    int unitsPerEm_ = 0;
    bool wholePixelScale_ = false;
    bool emboldened_ = false; // a regular face the engine draws bold
};
