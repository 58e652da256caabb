#include "ui/look/japanese_fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <array>

#include "platform/logging.h"

namespace {

enum class Style { Gothic, Mincho };

struct Substitute {
    const char* face;
    Style style;
    // The closest faces, best first: the IPA face of the same design and
    // metrics, then those of the same pitch.
    std::array<const char*, 4> closest;
};
constexpr std::array<Substitute, 3> kSubstitutes{{
    {"ＭＳ Ｐゴシック", Style::Gothic, {"IPAPGothic", nullptr, nullptr, nullptr}},
    {"ＭＳ Ｐ明朝", Style::Mincho, {"IPAPMincho", nullptr, nullptr, nullptr}},
    {"ＭＳ ゴシック", Style::Gothic, {"IPAGothic", "Noto Sans Mono CJK JP", "VL Gothic", "TakaoGothic"}},
}};

// Japanese faces that Debian ships, by style: a Gothic (sans-serif) face
// stands in for a Gothic one, a Mincho (serif) face for a Mincho one, before
// any face of the other style.
constexpr std::array kGothicFaces{
    "IPAPGothic", "IPAGothic", "Noto Sans CJK JP", "VL PGothic", "TakaoPGothic", "VL Gothic", "TakaoGothic"};
constexpr std::array kMinchoFaces{"IPAPMincho", "IPAMincho", "Noto Serif CJK JP", "TakaoPMincho", "TakaoMincho"};
constexpr auto kLastResort = "Droid Sans Fallback";

QStringList StandIns(const Substitute& substitute)
{
    QStringList faces;
    for (const char* face : substitute.closest) {
        if (face != nullptr) {
            faces << QString::fromUtf8(face);
        }
    }
    const auto add = [&faces](const auto& list) {
        for (const char* face : list) {
            faces << QString::fromUtf8(face);
        }
    };
    if (substitute.style == Style::Gothic) {
        add(kGothicFaces);
        add(kMinchoFaces);
    } else {
        add(kMinchoFaces);
        add(kGothicFaces);
    }
    faces << QString::fromUtf8(kLastResort);
    faces.removeDuplicates();
    return faces;
}

void ReportMissingJapaneseFonts()
{
    QStringList missing;
    for (const Substitute& substitute : kSubstitutes) {
        missing << QStringLiteral("%1 (or %2)")
                       .arg(QString::fromUtf8(substitute.face), QString::fromUtf8(substitute.closest.front()));
    }
    qCWarning(lcFonts,
        "no Japanese font is installed, so texts show as boxes: missing %s; install the Debian packages "
        "fonts-ipafont-gothic and fonts-ipafont-mincho",
        qPrintable(missing.join(QStringLiteral(", "))));
}

// The family that draws each named face, found once per face.
struct Drawn {
    QString family;
    bool japanese = false;
};

bool DrawsJapanese(const QString& family)
{
    // Looks up the one family by its own name. (QFontDatabase::hasFamily
    // walks every installed family and asks fontconfig about a name no face
    // has, and loading a font by a name that is not installed makes Qt ask
    // fontconfig for fallbacks: so the designed names are looked up here only,
    // and hasFamily is left to stand-ins not found by this name.)
    return QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese);
}

// Fontconfig hands Qt each face under its name in the user's language where
// the face has one: in a Japanese locale IPAPMincho is listed as "IPA P明朝"
// and VL Gothic as "VL ゴシック", and QFontDatabase::writingSystems knows only
// that name, where QFontDatabase::hasFamily and the font matcher know the
// others too. Every stand-in is a Japanese face, whatever it is called.
bool IsInstalledStandIn(const QString& family)
{
    return DrawsJapanese(family) || QFontDatabase::hasFamily(family);
}

const Drawn& DrawnFamilyOf(const QString& face)
{
    static QHash<QString, Drawn> drawn; // a handful of faces
    auto found = drawn.constFind(face);
    if (found != drawn.constEnd()) {
        return *found;
    }
    InstallJapaneseFontSubstitutes();
    Drawn result;
    if (DrawsJapanese(face)) {
        result = {face, true};
    } else {
        const QStringList standIns = QFont::substitutes(face);
        const auto standIn = std::find_if(standIns.begin(), standIns.end(), IsInstalledStandIn);
        if (standIn != standIns.end()) {
            result = {*standIn, true};
        }
    }
    static bool reported = false;
    if (!result.japanese && !reported) {
        reported = true;
        ReportMissingJapaneseFonts();
    }
    if (result.japanese) {
        qCDebug(lcFonts, "%s drawn in %s", qPrintable(face), qPrintable(result.family));
    }
    return *drawn.insert(face, result);
}

} // namespace

void InstallJapaneseFontSubstitutes()
{
    static const bool installed = [] {
        for (const Substitute& substitute : kSubstitutes) {
            QFont::insertSubstitutions(QString::fromUtf8(substitute.face), StandIns(substitute));
        }
        return true;
    }();
    Q_UNUSED(installed);
}

QFont JapaneseFont(const QString& face)
{
    const Drawn& drawn = DrawnFamilyOf(face);
    QFont font(drawn.japanese ? drawn.family : face);
    font.setHintingPreference(QFont::PreferFullHinting);
    if (drawn.japanese) {
        font.setStyleStrategy(QFont::NoFontMerging);
    }
    return font;
}

bool DrawnInDesignedFace(const QFont& font)
{
    // JapaneseFont names the family that draws it; Qt keeps substitutes in lower case.
    const QString family = font.family();
    return std::any_of(kSubstitutes.begin(), kSubstitutes.end(), [&family](const Substitute& substitute) {
        return family.compare(QString::fromUtf8(substitute.closest.front()), Qt::CaseInsensitive) == 0;
    });
}
