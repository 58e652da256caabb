#include "ui/look/layout_kerning.h"

#include <QByteArray>
#include <algorithm>
#include <array>
#include <bit>
#include <iterator>
#include <clocale>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/look/sfnt_reader.h"

namespace {

// The features HarfBuzz turns on for horizontal text of any script, and those
// of its own; a superset does no harm.
constexpr std::array<std::string_view, 26> kDefaultFeatures{"abvm", "blwm", "ccmp", "locl", "mark", "mkmk", "rlig",
    "calt", "clig", "curs", "dist", "kern", "liga", "rclt", "rvrn", "rand", "trak", "ltra", "ltrm", "frac", "numr",
    "dnom", "Harf", "HARF", "Buzz", "BUZZ"};

// Where glyph stands in a coverage table, or -1. Both formats are sorted.
int CoverageIndex(const SfntReader& table, qsizetype at, std::uint32_t glyph)
{
    const bool list = table.U16(at) == 1;
    const qsizetype stride = list ? 2 : 6;
    qsizetype low = 0;
    qsizetype high = table.U16(at + 2);
    while (low < high) {
        const qsizetype middle = (low + high) / 2;
        const qsizetype record = at + 4 + stride * middle;
        if (glyph < table.U16(record)) {
            high = middle;
        } else if (glyph > table.U16(record + (list ? 0 : 2))) {
            low = middle + 1;
        } else {
            return list ? int(middle) : int(table.U16(record + 4) + glyph - table.U16(record));
        }
    }
    return -1;
}

std::uint32_t ClassOf(const SfntReader& table, qsizetype at, std::uint32_t glyph)
{
    if (table.U16(at) == 1) {
        const std::uint32_t first = table.U16(at + 2);
        return glyph >= first && glyph - first < table.U16(at + 4) ? table.U16(at + 6 + 2 * qsizetype(glyph - first))
                                                                   : 0;
    }
    // Ranges sorted by their first glyph.
    qsizetype low = 0;
    qsizetype high = table.U16(at + 2);
    while (low < high) {
        const qsizetype middle = (low + high) / 2;
        const qsizetype record = at + 4 + 6 * middle;
        if (glyph < table.U16(record)) {
            high = middle;
        } else if (glyph > table.U16(record + 2)) {
            low = middle + 1;
        } else {
            return table.U16(record + 4);
        }
    }
    return 0;
}

int ValueSize(std::uint32_t format)
{
    return 2 * std::popcount(format & 0xFF);
}

// The advance a value record adds, in font units.
int XAdvance(const SfntReader& table, qsizetype record, std::uint32_t format)
{
    return (format & 4) ? table.S16(record + 2 * qsizetype(std::popcount(format & 3))) : 0;
}

// Glyphs, sorted and each once.
using Glyphs = std::vector<std::uint32_t>;

bool Has(const Glyphs& glyphs, std::uint32_t glyph)
{
    return std::binary_search(glyphs.begin(), glyphs.end(), glyph);
}

struct Subtable {
    std::uint32_t lookup;
    std::uint32_t type;
    std::uint32_t flags;
    qsizetype at;
};

// The language systems HarfBuzz may choose besides each script's default,
// from the language it takes from the locale (hb_language_get_default, as Qt
// leaves the buffer's language unset): for a language not known here, any.
std::optional<std::set<std::string_view>> LanguageSystems()
{
    const char* locale = std::setlocale(LC_CTYPE, nullptr);
    std::string_view language = locale != nullptr ? locale : "";
    language = language.substr(0, language.find_first_of("_-.@"));
    static const std::array<std::pair<std::string_view, std::set<std::string_view>>, 6> kKnown{{
        {"C", {}},
        {"POSIX", {}},
        {"en", {"ENG "}},
        {"ja", {"JAN "}},
        {"ko", {"KOR "}},
        {"zh", {"ZHS ", "ZHT ", "ZHH ", "ZHP "}},
    }};
    for (const auto& [name, systems] : kKnown) {
        if (language == name) {
            return systems;
        }
    }
    return std::nullopt;
}

std::string_view TagAt(const SfntReader& table, qsizetype at, std::array<char, 4>& tag)
{
    for (qsizetype i = 0; i < 4; ++i) {
        tag.at(std::size_t(i)) = char(table.U8(at + i));
    }
    return {tag.data(), tag.size()};
}

// The subtables of the lookups that the default features name for the
// language systems HarfBuzz may choose, in lookup order, extensions
// followed; nothing if the table varies its features.
std::optional<std::vector<Subtable>> DefaultSubtables(const SfntReader& table, std::uint32_t extensionType)
{
    std::vector<Subtable> subtables;
    if (table.Empty()) {
        return subtables;
    }
    if (table.U32(0) >= 0x00010001 && table.U32(10) != 0) {
        return std::nullopt;
    }
    const qsizetype scripts = table.U16(4);
    const qsizetype features = table.U16(6);
    const qsizetype lookups = table.U16(8);
    const auto languages = LanguageSystems();
    std::set<std::uint32_t> featureIndexes;
    std::set<std::uint32_t> required; // applied whatever their tag
    const auto addSystem = [&](qsizetype system) {
        if (table.U16(system + 2) != 0xFFFF) {
            required.insert(table.U16(system + 2));
        }
        for (std::uint32_t index = 0, n = table.U16(system + 4); index < n; ++index) {
            featureIndexes.insert(table.U16(system + 6 + 2 * qsizetype(index)));
        }
    };
    std::array<char, 4> tag{};
    for (std::uint32_t script = 0, n = table.U16(scripts); script < n; ++script) {
        const qsizetype at = scripts + table.U16(scripts + 2 + 6 * qsizetype(script) + 4);
        if (table.U16(at) != 0) {
            addSystem(at + table.U16(at));
        }
        for (std::uint32_t system = 0, m = table.U16(at + 2); system < m; ++system) {
            const qsizetype record = at + 4 + 6 * qsizetype(system);
            if (!languages || languages->contains(TagAt(table, record, tag))) {
                addSystem(at + table.U16(record + 4));
            }
        }
    }
    std::set<std::uint32_t> named;
    featureIndexes.insert(required.begin(), required.end());
    for (const std::uint32_t feature : featureIndexes) {
        const qsizetype record = features + 2 + 6 * qsizetype(feature);
        if (!required.contains(feature)
            && std::find(kDefaultFeatures.begin(), kDefaultFeatures.end(), TagAt(table, record, tag))
                == kDefaultFeatures.end()) {
            continue;
        }
        const qsizetype list = features + table.U16(record + 4);
        for (std::uint32_t index = 0, count = table.U16(list + 2); index < count; ++index) {
            named.insert(table.U16(list + 4 + 2 * qsizetype(index)));
        }
    }
    for (const std::uint32_t lookup : named) {
        const qsizetype at = lookups + table.U16(lookups + 2 + 2 * qsizetype(lookup));
        const std::uint32_t type = table.U16(at);
        for (std::uint32_t index = 0, n = table.U16(at + 4); index < n; ++index) {
            Subtable subtable{lookup, type, table.U16(at + 2), at + table.U16(at + 6 + 2 * qsizetype(index))};
            if (type == extensionType) {
                subtable.type = table.U16(subtable.at + 2);
                subtable.at += table.U32(subtable.at + 4);
            }
            subtables.push_back(subtable);
        }
    }
    if (table.Damaged()) {
        return std::nullopt;
    }
    return subtables;
}

// The coverage that decides where a subtable applies: the first glyph it
// matches. Contextual subtables of format 3 name it after their backtrack.
qsizetype PrimaryCoverage(const SfntReader& table, const Subtable& subtable, std::uint32_t context,
    std::uint32_t chainedContext)
{
    const qsizetype at = subtable.at;
    if (table.U16(at) == 3 && subtable.type == context) {
        return at + table.U16(at + 6);
    }
    if (table.U16(at) == 3 && subtable.type == chainedContext) {
        const qsizetype backtrack = table.U16(at + 2);
        return at + table.U16(at + 6 + 2 * backtrack);
    }
    return at + table.U16(at + 2);
}

// Whether a coverage table has any of glyphs: walked along the shorter of the two.
bool Touches(const SfntReader& table, qsizetype coverage, const Glyphs& glyphs)
{
    const qsizetype count = table.U16(coverage + 2);
    if (count > qsizetype(glyphs.size())) {
        return std::any_of(glyphs.begin(), glyphs.end(),
            [&](std::uint32_t glyph) { return CoverageIndex(table, coverage, glyph) >= 0; });
    }
    const bool list = table.U16(coverage) == 1;
    for (qsizetype index = 0; index < count; ++index) {
        const qsizetype record = coverage + 4 + (list ? 2 : 6) * index;
        const std::uint32_t first = table.U16(record);
        const std::uint32_t last = list ? first : table.U16(record + 2);
        const auto found = std::lower_bound(glyphs.begin(), glyphs.end(), first);
        if (found != glyphs.end() && *found <= last) {
            return true;
        }
    }
    return false;
}

// Whether a subtable can match in texts of these glyphs alone. A contextual
// subtable of format 3 matches a run of glyphs each from its own coverage:
// not at all where one of them has none of the glyphs.
bool CanMatch(const SfntReader& table, const Subtable& subtable, std::uint32_t context, std::uint32_t chainedContext,
    const Glyphs& glyphs)
{
    const qsizetype at = subtable.at;
    if (!Touches(table, PrimaryCoverage(table, subtable, context, chainedContext), glyphs)) {
        return false;
    }
    if (table.U16(at) != 3 || (subtable.type != context && subtable.type != chainedContext)) {
        return true;
    }
    std::vector<qsizetype> coverages;
    if (subtable.type == context) {
        for (std::uint32_t index = 0, n = table.U16(at + 2); index < n; ++index) {
            coverages.push_back(at + table.U16(at + 6 + 2 * qsizetype(index)));
        }
    } else {
        qsizetype list = at + 2;
        for (int sequence = 0; sequence < 3; ++sequence) { // backtrack, input, lookahead
            const qsizetype count = table.U16(list);
            for (qsizetype index = 0; index < count; ++index) {
                coverages.push_back(at + table.U16(list + 2 + 2 * index));
            }
            list += 2 + 2 * count;
        }
    }
    return std::all_of(coverages.begin(), coverages.end(),
        [&](qsizetype coverage) { return Touches(table, coverage, glyphs); });
}

// Adds to glyphs what the substitutions can turn them into; false if one
// could change an advance or join glyphs.
bool FollowSubstitutions(const SfntReader& gsub, const std::vector<Subtable>& subtables,
    const HintedAdvances& advances, Glyphs& glyphs)
{
    constexpr std::uint32_t kSingle = 1;
    constexpr std::uint32_t kLigature = 4;
    // A substitute may itself be substituted: until nothing new turns up.
    for (std::size_t known = 0; known != glyphs.size();) {
        known = glyphs.size();
        for (const Subtable& subtable : subtables) {
            if (!CanMatch(gsub, subtable, 5, 6, glyphs)) {
                continue;
            }
            const qsizetype coverage = PrimaryCoverage(gsub, subtable, 5, 6);
            const qsizetype at = subtable.at;
            Glyphs substitutes;
            for (const std::uint32_t glyph : glyphs) {
                const int index = CoverageIndex(gsub, coverage, glyph);
                if (index < 0) {
                    continue;
                }
                if (subtable.type == kSingle) {
                    const std::uint32_t substitute = gsub.U16(at) == 1 ? (glyph + gsub.U16(at + 4)) & 0xFFFF
                                                                       : gsub.U16(at + 6 + 2 * qsizetype(index));
                    if (advances.DesignAdvance(substitute) != advances.DesignAdvance(glyph)) {
                        return false;
                    }
                    substitutes.push_back(substitute);
                } else if (subtable.type == kLigature) {
                    // A ligature forms only where all its other components follow.
                    const qsizetype set = at + gsub.U16(at + 6 + 2 * qsizetype(index));
                    for (std::uint32_t ligature = 0, n = gsub.U16(set); ligature < n; ++ligature) {
                        const qsizetype entry = set + gsub.U16(set + 2 + 2 * qsizetype(ligature));
                        bool forms = true;
                        for (std::uint32_t component = 1, m = gsub.U16(entry + 2); component < m; ++component) {
                            forms = forms && Has(glyphs, gsub.U16(entry + 4 + 2 * qsizetype(component - 1)));
                        }
                        if (forms) {
                            return false;
                        }
                    }
                } else {
                    return false;
                }
            }
            // Merged as a sorted set. (Appending and sorting again draws a
            // false -Wstringop-overflow from g++ 14 at -O2.)
            std::sort(substitutes.begin(), substitutes.end());
            substitutes.erase(std::unique(substitutes.begin(), substitutes.end()), substitutes.end());
            Glyphs merged;
            merged.reserve(glyphs.size() + substitutes.size());
            std::set_union(glyphs.begin(), glyphs.end(), substitutes.begin(), substitutes.end(),
                std::back_inserter(merged));
            glyphs = std::move(merged);
        }
    }
    return !gsub.Damaged();
}

// The advance that a pair subtable gives each glyph of the pair, if it kerns the pair.
std::optional<std::pair<int, int>> PairValues(const SfntReader& gpos, qsizetype at, std::uint32_t first,
    std::uint32_t second)
{
    const int index = CoverageIndex(gpos, at + gpos.U16(at + 2), first);
    if (index < 0) {
        return std::nullopt;
    }
    const std::uint32_t format1 = gpos.U16(at + 4);
    const std::uint32_t format2 = gpos.U16(at + 6);
    if (gpos.U16(at) == 1) {
        const qsizetype set = at + gpos.U16(at + 10 + 2 * qsizetype(index));
        const qsizetype size = 2 + ValueSize(format1) + ValueSize(format2);
        // Records sorted by their second glyph.
        qsizetype low = 0;
        qsizetype high = gpos.U16(set);
        while (low < high) {
            const qsizetype middle = (low + high) / 2;
            const qsizetype entry = set + 2 + size * middle;
            const std::uint32_t glyph = gpos.U16(entry);
            if (second < glyph) {
                high = middle;
            } else if (second > glyph) {
                low = middle + 1;
            } else {
                return std::pair{XAdvance(gpos, entry + 2, format1),
                    XAdvance(gpos, entry + 2 + ValueSize(format1), format2)};
            }
        }
        return std::nullopt;
    }
    const std::uint32_t class1 = ClassOf(gpos, at + gpos.U16(at + 8), first);
    const std::uint32_t class2 = ClassOf(gpos, at + gpos.U16(at + 10), second);
    const std::uint32_t class2Count = gpos.U16(at + 14);
    if (class1 >= gpos.U16(at + 12) || class2 >= class2Count) {
        return std::nullopt;
    }
    const qsizetype entry = at + 16 + (ValueSize(format1) + ValueSize(format2)) * qsizetype(class1 * class2Count + class2);
    return std::pair{XAdvance(gpos, entry, format1), XAdvance(gpos, entry + ValueSize(format1), format2)};
}

} // namespace

std::optional<QHash<std::uint64_t, KerningRange>> LayoutKerning(const QRawFont& face,
    const HintedAdvances& advances, const std::vector<std::uint32_t>& glyphs, const std::vector<std::uint64_t>& pairs)
{
    // A face with an old 'kern' table is kerned from it, one with Apple's
    // layout tables laid out by them; neither is read here.
    constexpr std::array<const char*, 5> kUnread{"kern", "morx", "mort", "kerx", "trak"};
    if (std::any_of(kUnread.begin(), kUnread.end(),
            [&face](const char* table) { return !FaceTable(face, table).isEmpty(); })) {
        return std::nullopt;
    }
    const SfntReader gsub(FaceTable(face, "GSUB"));
    const SfntReader gpos(FaceTable(face, "GPOS"));
    const auto substitutions = DefaultSubtables(gsub, 7);
    const auto positionings = DefaultSubtables(gpos, 9);
    if (!substitutions || !positionings) {
        return std::nullopt;
    }
    const Glyphs& used = glyphs;
    Glyphs reachable = used;
    if (!FollowSubstitutions(gsub, *substitutions, advances, reachable)) {
        return std::nullopt;
    }
    Glyphs substitutes;
    std::set_difference(reachable.begin(), reachable.end(), used.begin(), used.end(), std::back_inserter(substitutes));

    constexpr std::uint32_t kPair = 2;
    constexpr std::uint32_t kIgnoreBaseGlyphs = 0x2;
    constexpr std::uint32_t kUseMarkFilteringSet = 0x10;
    constexpr std::uint32_t kDeviceValues = 0xF0;
    std::vector<Subtable> kerning;
    for (const Subtable& subtable : *positionings) {
        if (!CanMatch(gpos, subtable, 7, 8, reachable)) {
            continue;
        }
        // Pair kerning by whole units alone; device tables adjust by the pixel size.
        if (subtable.type != kPair || (subtable.flags & (kIgnoreBaseGlyphs | kUseMarkFilteringSet))
            || ((gpos.U16(subtable.at + 4) | gpos.U16(subtable.at + 6)) & kDeviceValues)) {
            return std::nullopt;
        }
        kerning.push_back(subtable);
    }
    // A substitute must not be kerned: not as the first glyph of a pair, nor
    // as the second after any glyph that can stand before it.
    for (const Subtable& subtable : kerning) {
        const qsizetype at = subtable.at;
        const qsizetype coverage = at + gpos.U16(at + 2);
        const bool kerned = std::any_of(substitutes.begin(), substitutes.end(), [&](std::uint32_t substitute) {
            return CoverageIndex(gpos, coverage, substitute) >= 0
                || (gpos.U16(at) == 2 && ClassOf(gpos, at + gpos.U16(at + 10), substitute) != 0);
        });
        if (kerned) {
            return std::nullopt;
        }
        if (substitutes.empty()) {
            continue;
        }
        const std::uint32_t format1 = gpos.U16(at + 4);
        const std::uint32_t format2 = gpos.U16(at + 6);
        const qsizetype size = 2 + ValueSize(format1) + ValueSize(format2);
        for (const std::uint32_t first : reachable) {
            const int index = CoverageIndex(gpos, coverage, first);
            if (index < 0) {
                continue;
            }
            if (gpos.U16(at) == 2) {
                // Every substitute is of class 0, kerned alike.
                const auto values = PairValues(gpos, at, first, substitutes.front());
                if (values && (values->first != 0 || values->second != 0)) {
                    return std::nullopt;
                }
                continue;
            }
            const qsizetype set = at + gpos.U16(at + 10 + 2 * qsizetype(index));
            for (std::uint32_t record = 0, n = gpos.U16(set); record < n; ++record) {
                const qsizetype entry = set + 2 + size * qsizetype(record);
                if (Has(substitutes, gpos.U16(entry))
                    && (XAdvance(gpos, entry + 2, format1) != 0
                        || XAdvance(gpos, entry + 2 + ValueSize(format1), format2) != 0)) {
                    return std::nullopt;
                }
            }
        }
    }

    // Most pairs start with a glyph no subtable kerns.
    Glyphs kernedFirsts;
    std::copy_if(used.begin(), used.end(), std::back_inserter(kernedFirsts), [&](std::uint32_t glyph) {
        return std::any_of(kerning.begin(), kerning.end(), [&](const Subtable& subtable) {
            return CoverageIndex(gpos, subtable.at + gpos.U16(subtable.at + 2), glyph) >= 0;
        });
    });
    QHash<std::uint64_t, KerningRange> ranges;
    for (const std::uint64_t pair : pairs) {
        const auto first = std::uint32_t(pair >> 32);
        const auto second = std::uint32_t(pair & 0xFFFFFFFF);
        if (!Has(kernedFirsts, first)) {
            continue;
        }
        KerningRange range;
        // Within a lookup one subtable kerns a pair, and a pair may be left
        // unkerned; lookups add up.
        for (std::size_t begin = 0; begin < kerning.size();) {
            std::size_t end = begin;
            KerningRange lookup;
            for (; end < kerning.size() && kerning.at(end).lookup == kerning.at(begin).lookup; ++end) {
                if (const auto values = PairValues(gpos, kerning.at(end).at, first, second)) {
                    lookup.firstLow = std::min(lookup.firstLow, values->first);
                    lookup.firstHigh = std::max(lookup.firstHigh, values->first);
                    lookup.secondLow = std::min(lookup.secondLow, values->second);
                    lookup.secondHigh = std::max(lookup.secondHigh, values->second);
                }
            }
            range.firstLow += lookup.firstLow;
            range.firstHigh += lookup.firstHigh;
            range.secondLow += lookup.secondLow;
            range.secondHigh += lookup.secondHigh;
            begin = end;
        }
        if (range.firstLow != 0 || range.firstHigh != 0 || range.secondLow != 0 || range.secondHigh != 0) {
            ranges.insert(pair, range);
        }
    }
    if (gpos.Damaged()) {
        return std::nullopt;
    }
    return ranges;
}
