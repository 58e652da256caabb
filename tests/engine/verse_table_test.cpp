#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <string>
#include <vector>
#include <algorithm>
#include <cstddef>

#include "engine/verse_table.h"
#include "tests/engine/utf8.h"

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

std::u32string WithoutTrailingBlanks(const std::string& text)
{
    const std::u32string chars = DecodeUtf8(text);
    return chars.substr(0, chars.size() - Parse(text).trailing.size());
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

// The hundred poems as the anthology has them, less the trailing blanks that
// pad each verse to its width. Every stored text must begin with exactly this.
struct StandardPoem {
    int poem;
    const char* upper;
    const char* lower;
};
constexpr StandardPoem kStandardText[kPoemCount] = {
    {1, "秋の田の　かりほの庵の　苫をあらみ", "わが衣手は　露にぬれつつ"},
    {2, "春すぎて　夏来にけらし　白妙の", "衣ほすてふ　天の香具山"},
    {3, "あしびきの　山鳥の尾の　しだり尾の", "ながながし夜を　ひとりかも寝む"},
    {4, "田子の浦に　うち出でて見れば　白妙の", "富士の高嶺に　雪はふりつつ"},
    {5, "奥山に　紅葉ふみわけ　鳴く鹿の", "声聞くときぞ　秋は悲しき"},
    {6, "かささぎの　渡せる橋に　おく霜の", "白きを見れば　夜ぞふけにける"},
    {7, "天の原　ふりさけ見れば　春日なる", "三笠の山に　出でし月かも"},
    {8, "わが庵は　都のたつみ　しかぞすむ", "世をうぢ山と　人はいふなり"},
    {9, "花の色は　うつりにけりな　いたづらに", "わが身よにふる　ながめせしまに"},
    {10, "これやこの　行くも帰るも　別れては", "知るも知らぬも　逢坂の関"},
    {11, "わたの原　八十島かけて　こぎ出でぬと", "人にはつげよ　海人のつり舟"},
    {12, "あまつ風　雲のかよひ路　吹きとぢよ", "をとめの姿　しばしとどめむ"},
    {13, "つくばねの　峰よりおつる　みなの川", "恋ぞつもりて　淵となりぬる"},
    {14, "みちのくの　しのぶもぢずり　誰ゆゑに", "乱れそめにし　我ならなくに"},
    {15, "君がため　春の野に出でて　わか菜つむ", "わが衣手に　雪はふりつつ"},
    {16, "たち別れ　いなばの山の　峰に生ふる", "まつとし聞かば　いま帰り来む"},
    {17, "ちはやぶる　神代もきかず　たつ田川", "からくれなゐに　水くくるとは"},
    {18, "すみの江の　岸による波　よるさへや", "夢の通ひ路　人目よくらむ"},
    {19, "難波潟　みじかき葦の　ふしの間も", "逢はでこのよを　すぐしてよとや"},
    {20, "わびぬれば　今はた同じ　難波なる", "みをつくしても　逢はむとぞ思ふ"},
    {21, "いま来むと　いひしばかりに　長月の", "有明の月を　待ち出でつるかな"},
    {22, "吹くからに　秋の草木の　しをるれば", "むべ山風を　あらしといふらむ"},
    {23, "月見れば　ちぢに物こそ　悲しけれ", "わが身ひとつの　秋にはあらねど"},
    {24, "このたびは　幣もとりあへず　手向山", "紅葉の錦　神のまにまに"},
    {25, "名にしおはば　逢坂山の　さねかづら", "人に知られで　くるよしもがな"},
    {26, "小倉山　峰のもみぢ葉　心あらば", "今ひとたびの　みゆき待たなむ"},
    {27, "みかの原　わきて流るる　いづみ川", "いつみきとてか　恋しかるらむ"},
    {28, "山里は　冬ぞさびしさ　まさりける", "人目も草も　かれぬと思へば"},
    {29, "心あてに　折らばや折らむ　初霜の", "おきまどはせる　白菊の花"},
    {30, "有明の　つれなくみえし　別れより", "暁ばかり　うきものはなし"},
    {31, "あさぼらけ　有明の月と　見るまでに", "吉野の里に　降れる白雪"},
    {32, "山がはに　風のかけたる　しがらみは", "流れもあへぬ　紅葉なりけり"},
    {33, "ひさかたの　光のどけき　春の日に", "しづ心なく　花の散るらむ"},
    {34, "たれをかも　知る人にせむ　高砂の", "松もむかしの　友ならなくに"},
    {35, "人はいさ　心も知らず　ふるさとは", "花ぞ昔の　香ににほひける"},
    {36, "夏の夜は　まだ宵ながら　明けぬるを", "雲のいづこに　月やどるらむ"},
    {37, "白露に　風の吹きしく　秋の野は", "つらぬきとめぬ　玉ぞ散りける"},
    {38, "忘らるる　身をば思はず　ちかひてし", "人の命の　をしくもあるかな"},
    {39, "浅茅生の　小野の篠原　しのぶれど", "あまりてなどか　人の恋しき"},
    {40, "しのぶれど　色に出でにけり　わが恋は", "ものや思ふと　人の問ふまで"},
    {41, "恋すてふ　わが名はまだき　立ちにけり", "人知れずこそ　思ひそめしか"},
    {42, "契りきな　かたみに袖を　しぼりつつ", "末の松山　波越さじとは"},
    {43, "あひみての　後の心に　くらぶれば", "昔はものを　思はざりけり"},
    {44, "あふことの　絶えてしなくは　なかなかに", "人をも身をも　恨みざらまし"},
    {45, "あはれとも　いふべき人は　おもほえで", "身のいたづらに　なりぬべきかな"},
    {46, "由良の門を　わたる舟人　かぢを絶え", "ゆくへも知らぬ　恋の道かな"},
    {47, "八重むぐら　しげれる宿の　さびしきに", "人こそ見えね　秋は来にけり"},
    {48, "風をいたみ　岩うつ波の　おのれのみ", "くだけて物を　思ふころかな"},
    {49, "みかきもり　衛士のたく火の　夜はもえ", "昼は消えつつ　物をこそ思へ"},
    {50, "君がため　惜しからざりし　いのちさへ", "長くもがなと　思ひけるかな"},
    {51, "かくとだに　えやはいぶきの　さしも草", "さしも知らじな　燃ゆる思ひを"},
    {52, "明けぬれば　暮るるものとは　知りながら", "なほうらめしき　朝ぼらけかな"},
    {53, "嘆きつつ　ひとりぬる夜の　明くるまは", "いかに久しき　ものとかはしる"},
    {54, "忘れじの　ゆく末までは　難ければ", "今日をかぎりの　命ともがな"},
    {55, "滝の音は　絶えて久しく　なりぬれど", "名こそ流れて　なほ聞こえけれ"},
    {56, "あらざらむ　この世のほかの　思ひ出に", "いまひとたびの　逢ふこともがな"},
    {57, "めぐりあひて　見しやそれとも　わかぬまに", "雲がくれにし　夜半の月かな"},
    {58, "ありま山　ゐなの笹原　風ふけば", "いでそよ人を　忘れやはする"},
    {59, "やすらはで　寝なましものを　さ夜ふけて", "かたぶくまでの　月を見しかな"},
    {60, "大江山　いく野の道の　遠ければ", "まだふみも見ず　天の橋立"},
    {61, "いにしへの　奈良の都の　八重ざくら", "けふ九重に　にほひぬるかな"},
    {62, "夜をこめて　鳥のそらねは　はかるとも", "よに逢坂の　関はゆるさじ"},
    {63, "今はただ　思ひ絶えなむ　とばかりを", "人づてならで　言ふよしもがな"},
    {64, "朝ぼらけ　宇治の川霧　たえだえに", "あらはれわたる　瀬瀬の網代木"},
    {65, "恨みわび　ほさぬ袖だに　あるものを", "恋にくちなむ　名こそをしけれ"},
    {66, "もろともに　あはれと思へ　山桜", "花よりほかに　知る人もなし"},
    {67, "春の夜の　夢ばかりなる　手枕に", "かひなくたたむ　名こそをしけれ"},
    {68, "心にも　あらでうき世に　ながらへば", "恋しかるべき　夜半の月かな"},
    {69, "あらしふく　三室の山の　もみぢ葉は", "たつたの川の　錦なりけり"},
    {70, "さびしさに　宿をたち出でて　ながむれば", "いづこもおなじ　秋の夕ぐれ"},
    {71, "夕されば　門田の稲葉　おとづれて", "葦のまろやに　秋風ぞ吹く"},
    {72, "音に聞く　高師の浜の　あだ波は", "かけじや袖の　濡れもこそすれ"},
    {73, "高砂の　尾の上のさくら　咲きにけり", "外山の霞　立たずもあらなむ"},
    {74, "憂かりける　人を初瀬の　山おろしよ", "はげしかれとは　祈らぬものを"},
    {75, "契りおきし　させもが露を　いのちにて", "あはれ今年の　秋もいぬめり"},
    {76, "わたの原　こぎいでて見れば　久方の", "雲居にまがふ　沖つ白波"},
    {77, "瀬をはやみ　岩にせかるる　滝川の", "われてもすゑに　逢はむとぞ思ふ"},
    {78, "淡路島　かよふ千鳥の　なくこゑに", "幾夜ねざめぬ　須磨の関守"},
    {79, "秋風に　たなびく雲の　絶え間より", "もれ出づる月の　影のさやけさ"},
    {80, "ながからむ　心もしらず　黒髪の", "乱れて今朝は　物をこそ思へ"},
    {81, "ほととぎす　鳴きつる方を　ながむれば", "ただ有明の　月ぞ残れる"},
    {82, "思ひわび　さても命は　あるものを", "憂きにたへぬは　涙なりけり"},
    {83, "世の中よ　道こそなけれ　思ひ入る", "山の奥にも　鹿ぞ鳴くなる"},
    {84, "ながらへば　またこのごろや　しのばれむ", "憂しと見し世ぞ　今は恋しき"},
    {85, "夜もすがら　物思ふころは　明けやらで", "閨のひまさへ　つれなかりけり"},
    {86, "なげけとて　月やは物を　思はする", "かこち顔なる　わが涙かな"},
    {87, "村雨の　露もまだひぬ　まきの葉に", "霧立ちのぼる　秋の夕ぐれ"},
    {88, "難波江の　葦のかりねの　ひとよゆゑ", "みをつくしてや　恋ひわたるべき"},
    {89, "玉の緒よ　絶えなば絶えね　ながらへば", "忍ぶることの　弱りもぞする"},
    {90, "見せばやな　雄島のあまの　袖だにも", "ぬれにぞぬれし　色はかはらず"},
    {91, "きりぎりす　鳴くや霜夜の　さむしろに", "衣かたしき　ひとりかも寝む"},
    {92, "わが袖は　潮干にみえぬ　沖の石の", "人こそしらね　かわくまもなし"},
    {93, "世の中は　常にもがもな　なぎさこぐ", "あまの小舟の　綱手かなしも"},
    {94, "み吉野の　山の秋風　さ夜ふけて", "ふるさと寒く　衣うつなり"},
    {95, "おほけなく　うき世の民に　おほふかな", "わが立つ杣に　墨染の袖"},
    {96, "花さそふ　嵐の庭の　雪ならで", "ふりゆくものは　わが身なりけり"},
    {97, "来ぬ人を　まつほの浦の　夕なぎに", "焼くや藻塩の　身もこがれつつ"},
    {98, "風そよぐ　ならの小川の　夕ぐれは", "みそぎぞ夏の　しるしなりける"},
    {99, "人もをし　人も恨めし　あぢきなく", "世を思ふゆゑに　物思ふ身は"},
    {100, "ももしきや　ふるき軒端の　しのぶにも", "なほあまりある　昔なりけり"},
};

class EveryPoem : public ::testing::TestWithParam<int> { };

TEST_P(EveryPoem, MeetsTheFormAndWidthOfAVerse)
{
    static const VerseTable table = LoadedTable();
    static const std::set<int> kWideUppers{1, 2, 3, 4, 5, 6, 7, 8, 9, 59};
    static const std::set<int> kNarrowLowers{2, 10};
    // The lower verse of poem 88, "恋ひわたるべき" with its historical kana,
    // fills its 30 columns without blanks.
    static const std::set<int> kUnpaddedLowers{3, 9, 19, 20, 23, 45, 56, 67, 77, 88, 96};
    const int poem = GetParam();
    const std::string& upper = table.UpperVerses.at(poem);
    const std::string& lower = table.LowerVerses.at(poem);

    const StandardPoem& standard = kStandardText[poem - 1];
    ASSERT_EQ(standard.poem, poem);
    EXPECT_EQ(WithoutTrailingBlanks(upper), DecodeUtf8(standard.upper)) << "upper " << poem;
    EXPECT_EQ(WithoutTrailingBlanks(lower), DecodeUtf8(standard.lower)) << "lower " << poem;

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
            EXPECT_TRUE(whole.insert(DecodeUtf8(*text)).second) << *text;
            EXPECT_TRUE(bare.insert(WithoutTrailingBlanks(*text)).second) << *text;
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
