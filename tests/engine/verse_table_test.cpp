#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "tests/engine/utf8.h"
#include "verses/verse_table.h"

namespace {

constexpr char32_t kIdeographicSpace = U'\u3000';

VerseTable LoadedTable()
{
    VerseTable table;
    table.LoadVerses();
    return table;
}

bool IsBlank(char32_t c)
{
    return c == U' ' || c == kIdeographicSpace;
}

bool IsKanaOrKanji(char32_t c)
{
    return (c >= U'\u3041' && c <= U'\u3096') || (c >= U'\u4E00' && c <= U'\u9FFF');
}

// A verse split into its phrases and its trailing blanks.
struct Verse {
    std::vector<std::u32string> phrases;
    std::u32string trailing;
    int width = 0; // U+0020 is one column, every other character two
};

Verse Parse(const std::string& text)
{
    const std::u32string chars = DecodeUtf8(text);
    std::size_t end = chars.size();
    while (end > 0 && IsBlank(chars[end - 1])) {
        --end;
    }
    Verse verse;
    verse.trailing = chars.substr(end);
    std::u32string phrase;
    for (std::size_t i = 0; i < end; ++i) {
        if (chars[i] == kIdeographicSpace) {
            verse.phrases.push_back(phrase);
            phrase.clear();
        } else {
            phrase.push_back(chars[i]);
        }
    }
    verse.phrases.push_back(phrase);
    for (char32_t c : chars) {
        verse.width += c == U' ' ? 1 : 2;
    }
    return verse;
}

std::size_t Count(const std::u32string& s, char32_t c)
{
    return static_cast<std::size_t>(std::count(s.begin(), s.end(), c));
}

std::size_t PhraseLength(const Verse& verse)
{
    // The phrases and the blanks that join them.
    return std::accumulate(verse.phrases.begin(), verse.phrases.end(), verse.phrases.size() - 1,
        [](std::size_t sum, const std::u32string& phrase) { return sum + phrase.size(); });
}

struct VerseRules {
    std::size_t phrases;
    std::size_t minLength, maxLength;
    std::size_t maxTrailing, maxIdeographicTrailing;
};
constexpr VerseRules kUpperRules{3, 14, 20, 12, 2};
constexpr VerseRules kLowerRules{2, 11, 15, 8, 1};

void ExpectVerseForm(const std::string& text, const VerseRules& rules, int width, const std::string& what)
{
    const Verse verse = Parse(text);
    ASSERT_EQ(verse.phrases.size(), rules.phrases) << what;
    for (const auto& phrase : verse.phrases) {
        EXPECT_FALSE(phrase.empty()) << what;
        for (char32_t c : phrase) {
            EXPECT_TRUE(IsKanaOrKanji(c)) << what << " holds U+" << std::hex << static_cast<unsigned>(c);
        }
    }
    EXPECT_GE(PhraseLength(verse), rules.minLength) << what;
    EXPECT_LE(PhraseLength(verse), rules.maxLength) << what;
    EXPECT_LE(verse.trailing.size(), rules.maxTrailing) << what;
    EXPECT_LE(Count(verse.trailing, kIdeographicSpace), rules.maxIdeographicTrailing) << what;
    EXPECT_EQ(verse.width, width) << what;
}

class EveryPoem : public ::testing::TestWithParam<int> { };

TEST_P(EveryPoem, MeetsTheFormAndWidthOfAVerse)
{
    static const VerseTable table = LoadedTable();
    static const std::set<int> kWideUppers{1, 2, 3, 4, 5, 6, 7, 8, 9, 59};
    static const std::set<int> kNarrowLowers{2, 10};
    static const std::set<int> kUnpaddedLowers{3, 9, 19, 20, 23, 45, 56, 67, 77, 96};
    const int poem = GetParam();
    const std::string& upper = table.UpperVerses.at(poem);
    const std::string& lower = table.LowerVerses.at(poem);

    ExpectVerseForm(upper, kUpperRules, kWideUppers.contains(poem) ? 41 : 40, "upper " + std::to_string(poem));
    ExpectVerseForm(lower, kLowerRules, kNarrowLowers.contains(poem) ? 29 : 30, "lower " + std::to_string(poem));
    EXPECT_EQ(Parse(upper).trailing.empty(), poem == 57) << "upper " << poem;
    EXPECT_EQ(Parse(lower).trailing.empty(), kUnpaddedLowers.contains(poem)) << "lower " << poem;
}

INSTANTIATE_TEST_SUITE_P(VerseTable, EveryPoem, ::testing::Range(1, kPoemCount + 1),
    [](const auto& info) { return "poem" + std::to_string(info.param); });

TEST(VerseTable, EntryZeroStaysEmpty)
{
    const VerseTable table = LoadedTable();
    EXPECT_EQ(table.UpperVerses[0], "");
    EXPECT_EQ(table.LowerVerses[0], "");
}

TEST(VerseTable, LoadingTwiceStoresTheSameTexts)
{
    VerseTable table = LoadedTable();
    const VerseTable before = table;
    table.UpperVerses[5] = "changed";
    table.LoadVerses();
    EXPECT_EQ(table.UpperVerses, before.UpperVerses);
    EXPECT_EQ(table.LowerVerses, before.LowerVerses);
}

TEST(VerseTable, NoTwoVersesAreEqualWithOrWithoutTheirBlanks)
{
    const VerseTable table = LoadedTable();
    std::set<std::u32string> whole;
    std::set<std::u32string> bare;
    for (int poem = 1; poem <= kPoemCount; ++poem) {
        for (const std::string* text : {&table.UpperVerses.at(poem), &table.LowerVerses.at(poem)}) {
            const std::u32string chars = DecodeUtf8(*text);
            EXPECT_TRUE(whole.insert(chars).second) << *text;
            EXPECT_TRUE(bare.insert(chars.substr(0, chars.size() - Parse(*text).trailing.size())).second) << *text;
        }
    }
}

// Phrases that stand in more than one verse: each must stand in its place.
struct SharedPhrase {
    const char* phrase;
    int poem;
    bool upper;
    std::size_t place; // 0 = first phrase
};

TEST(VerseTable, SharedPhrasesStandWhereTheyBelong)
{
    static const SharedPhrase kShared[] = {
        {"白妙の", 2, true, 2},
        {"白妙の", 4, true, 2},
        {"ひとりかも寝む", 3, false, 1},
        {"ひとりかも寝む", 91, false, 1},
        {"雪はふりつつ", 4, false, 1},
        {"雪はふりつつ", 15, false, 1},
        {"わたの原", 11, true, 0},
        {"わたの原", 76, true, 0},
        {"君がため", 15, true, 0},
        {"君がため", 50, true, 0},
        {"逢はむとぞ思ふ", 20, false, 1},
        {"逢はむとぞ思ふ", 77, false, 1},
        {"高砂の", 34, true, 2},
        {"高砂の", 73, true, 0},
        {"しのぶれど", 39, true, 2},
        {"しのぶれど", 40, true, 0},
        {"物をこそ思へ", 49, false, 1},
        {"物をこそ思へ", 80, false, 1},
        {"夜半の月かな", 57, false, 1},
        {"夜半の月かな", 68, false, 1},
        {"さ夜ふけて", 59, true, 2},
        {"さ夜ふけて", 94, true, 2},
        {"名こそをしけれ", 65, false, 1},
        {"名こそをしけれ", 67, false, 1},
        {"あるものを", 65, true, 2},
        {"あるものを", 82, true, 2},
        {"ながらへば", 68, true, 2},
        {"ながらへば", 84, true, 0},
        {"ながらへば", 89, true, 2},
        {"秋の夕ぐれ", 70, false, 1},
        {"秋の夕ぐれ", 87, false, 1},
        {"ながむれば", 70, true, 2},
        {"ながむれば", 81, true, 2},
    };
    const VerseTable table = LoadedTable();
    for (const auto& shared : kShared) {
        const auto& verses = shared.upper ? table.UpperVerses : table.LowerVerses;
        EXPECT_EQ(Parse(verses.at(shared.poem)).phrases.at(shared.place), DecodeUtf8(shared.phrase))
            << shared.phrase << " in poem " << shared.poem;
    }
}

TEST(VerseTable, KeepsTheHistoricalKanaAndBeginningsThatLookAlike)
{
    const VerseTable table = LoadedTable();
    const auto startsWith = [](const std::string& text, std::string_view start) { return text.starts_with(start); };
    EXPECT_TRUE(startsWith(table.LowerVerses[17], "からくれなゐに"));
    EXPECT_TRUE(startsWith(table.UpperVerses[58], "ありま山　ゐなの笹原"));
    EXPECT_TRUE(startsWith(table.UpperVerses[14], "みちのくの　しのぶもぢずり　誰ゆゑに"));
    EXPECT_TRUE(startsWith(table.UpperVerses[83], "世の中よ"));
    EXPECT_TRUE(startsWith(table.UpperVerses[93], "世の中は"));
    for (int poem : {20, 88}) {
        EXPECT_TRUE(startsWith(table.LowerVerses.at(poem), "みをつくして")) << poem;
    }
    for (auto [a, b, start] : {std::tuple{1, 15, "わが衣手"}, {9, 23, "わが身"}, {47, 92, "人こそ"}}) {
        EXPECT_TRUE(startsWith(table.LowerVerses.at(a), start) && startsWith(table.LowerVerses.at(b), start)) << start;
    }
}

} // namespace
