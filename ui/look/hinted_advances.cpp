#include "ui/look/hinted_advances.h"

#include <QByteArray>
#include <QtGlobal>
#include <algorithm>
#include <array>

#include "ui/look/sfnt_reader.h"

namespace {

SfntReader Table(const QRawFont& face, const char (&name)[5])
{
    return SfntReader(FaceTable(face, name));
}

// FreeType's 16.16 arithmetic for the positive numbers met here.
std::int64_t MulFix(std::int64_t a, std::int64_t b)
{
    return (a * b + 0x8000) >> 16;
}
std::int64_t DivFix(std::int64_t a, std::int64_t b)
{
    return ((a << 16) + (b >> 1)) / b;
}

// INSTCTRL, the one instruction by which a face's programs can leave
// FreeType's backward-compatible hinting, under which hinting never moves an
// advance. Any byte of its value counts, data included: a false alarm only
// costs the full measurement.
bool MayLeaveCompatibleHinting(const QRawFont& face)
{
    constexpr std::array<const char*, 2> kPrograms{"prep", "fpgm"};
    return std::any_of(kPrograms.begin(), kPrograms.end(),
        [&face](const char* program) { return FaceTable(face, program).contains(char(0x8E)); });
}

} // namespace

std::optional<HintedAdvances> HintedAdvances::Of(const QFont& font, const QRawFont& face)
{
    // Full hinting rounds each advance to the pixel and nothing more; other
    // hinting keeps fractions, a slanted face made up by the engine moves
    // glyphs, and the interpreter's version can be chosen in the environment.
    if (!face.isValid() || font.hintingPreference() != QFont::PreferFullHinting || font.style() != QFont::StyleNormal
        || (font.styleStrategy() & QFont::NoAntialias)
        || qEnvironmentVariable("FREETYPE_PROPERTIES").contains(QLatin1String("interpreter-version"))) {
        return std::nullopt;
    }
    const SfntReader head = Table(face, "head");
    const SfntReader hhea = Table(face, "hhea");
    const SfntReader maxp = Table(face, "maxp");
    const SfntReader hmtx = Table(face, "hmtx");
    const SfntReader os2 = Table(face, "OS/2");
    if (head.Size() < 54 || hhea.Size() < 36 || maxp.Size() < 6 || hmtx.Empty() || !FaceTable(face, "fvar").isEmpty()) {
        return std::nullopt;
    }
    HintedAdvances advances(hmtx);
    // The engine makes a regular face bold by widening its glyphs
    // (QFontEngineFT::init, FT_GlyphSlot_Embolden); a bold face of its own
    // is drawn as it is. A face marked bold without the weight, a
    // fixed-pitch one or the environment's say would decide otherwise.
    if (font.weight() >= QFont::Bold && (os2.Size() < 6 || os2.U16(4) < 700)) {
        const SfntReader post = Table(face, "post");
        const bool markedBold = (os2.Size() >= 64 && (os2.U16(62) & 0x20) != 0) || (head.U16(44) & 1) != 0;
        if (os2.Size() < 6 || markedBold || post.Size() < 16 || post.U32(12) != 0
            || qEnvironmentVariableIsSet("QT_NO_SYNTHESIZED_BOLD")
            || qEnvironmentVariableIsSet("QT_NO_SYNTHESIZED_BOLD_LIMIT")) {
            return std::nullopt;
        }
        advances.emboldened_ = true;
    }
    advances.unitsPerEm_ = int(head.U16(18));
    const std::uint32_t flags = head.U16(16);
    const std::uint32_t outlines = maxp.U32(0);
    if (outlines == 0x00010000) {
        // TrueType outlines: the left side bearing must be where the outline
        // starts (flag 1), or FreeType rounds the advance from another
        // origin; a table of hinted widths would stand in for the advance.
        if (!(flags & 2) || !FaceTable(face, "hdmx").isEmpty() || MayLeaveCompatibleHinting(face)) {
            return std::nullopt;
        }
        advances.wholePixelScale_ = (flags & 8) != 0;
    } else if (outlines != 0x00005000) { // PostScript outlines; nothing else is known
        return std::nullopt;
    }
    const std::uint32_t metrics = hhea.U16(34);
    const std::uint32_t glyphs = maxp.U16(4);
    if (advances.unitsPerEm_ < 16 || metrics == 0 || metrics > glyphs || hmtx.Size() < qsizetype(metrics) * 4) {
        return std::nullopt;
    }
    advances.advances_ = metrics;
    return advances;
}

int HintedAdvances::DesignAdvance(std::uint32_t glyph) const
{
    return int(metrics_.U16(qsizetype(std::min(glyph, advances_ - 1)) * 4));
}

int HintedAdvances::Advance(std::uint32_t glyph, qreal pixelSize, int stretch) const
{
    // The engine's size request (QFreetypeFace::computeSize), in 1/64 pixel.
    const std::int64_t height = qRound(pixelSize * 64);
    std::int64_t width = height * stretch / 100;
    if (wholePixelScale_) {
        width = (width + 32) & -64; // the face asks FreeType for whole pixels per em
    }
    const std::int64_t scale = DivFix(width, unitsPerEm_);
    std::int64_t advance = (MulFix(DesignAdvance(glyph), scale) + 32) & -64;
    if (emboldened_ && pixelSize < 64) {
        // FT_GlyphSlot_Embolden widens by a 24th of the em as scaled
        // upright, and the engine rounds the advance to the pixel; above 64
        // pixels the engine leaves the face regular.
        const std::int64_t upright = wholePixelScale_ ? (height + 32) & -64 : height;
        const std::int64_t strength = MulFix(unitsPerEm_, DivFix(upright, unitsPerEm_)) / 24;
        advance += (strength + 32) & -64;
    }
    return int(advance);
}
