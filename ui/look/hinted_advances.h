#pragma once

#include <QFont>
#include <QRawFont>
#include <cstdint>
#include <optional>
#include <vector>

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
    std::vector<std::uint16_t> advances_; // by glyph, the last one standing for those after it
    int unitsPerEm_ = 0;
    bool wholePixelScale_ = false;
};
