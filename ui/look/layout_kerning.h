#pragma once

#include <QHash>
#include <QRawFont>
#include <cstdint>
#include <optional>
#include <vector>

#include "ui/look/hinted_advances.h"

// How far kerning can move the advances of the two glyphs of a pair, in the
// face's units. HarfBuzz picks a face's lookups by script and language: the
// range spans the lookups of every script and language, and no kerning.
struct KerningRange {
    int firstLow = 0;
    int firstHigh = 0;
    int secondLow = 0;
    int secondHigh = 0;
};

constexpr std::uint64_t PairKey(std::uint32_t first, std::uint32_t second)
{
    return std::uint64_t(first) << 32 | second;
}

// What the face's OpenType layout, with every feature HarfBuzz applies to
// horizontal text by default, can do to texts made of glyphs (sorted, each
// once) whose neighbours are pairs: kern pairs by the ranges returned (a pair no lookup
// kerns is not among them), and change no other advance. Nothing where a
// lookup could do more to these glyphs: substitute a glyph of another
// advance, form a ligature, look at context, place marks.
std::optional<QHash<std::uint64_t, KerningRange>> LayoutKerning(const QRawFont& face,
    const HintedAdvances& advances, const std::vector<std::uint32_t>& glyphs, const std::vector<std::uint64_t>& pairs);
