#include "runtime/japanese_fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>
#include <array>
#include <cstdio>

namespace {

enum class Style { Gothic, Mincho };

struct Substitute {
    const char* face;
    Style style;
    // The closest faces, best first: the IPA face of the same design and
    // metrics, then one of the same pitch.
    std::array<const char*, 2> closest;
};
constexpr std::array<Substitute, 3> kSubstitutes{{
    {"ＭＳ Ｐゴシック", Style::Gothic, {"IPAPGothic", nullptr}},
    {"ＭＳ Ｐ明朝", Style::Mincho, {"IPAPMincho", nullptr}},
    {"ＭＳ ゴシック", Style::Gothic, {"IPAGothic", "Noto Sans Mono CJK JP"}},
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

} // namespace

void InstallJapaneseFontSubstitutes()
{
    for (const Substitute& substitute : kSubstitutes) {
        QFont::insertSubstitutions(QString::fromUtf8(substitute.face), StandIns(substitute));
    }
}

void ReportMissingJapaneseFonts()
{
    if (!QFontDatabase::families(QFontDatabase::Japanese).isEmpty()) {
        return;
    }
    QStringList missing;
    for (const Substitute& substitute : kSubstitutes) {
        missing << QStringLiteral("%1 (or %2)")
                       .arg(QString::fromUtf8(substitute.face), QString::fromUtf8(substitute.closest.front()));
    }
    std::fprintf(stderr,
        "hyakunin-drill: no Japanese font is installed, so texts show as boxes: missing %s; install the Debian "
        "packages fonts-ipafont-gothic and fonts-ipafont-mincho\n",
        qPrintable(missing.join(QStringLiteral(", "))));
}

namespace {

// The installed family that draws the face; empty when neither the face nor
// any of its stand-ins is installed.
QString InstalledFamilyFor(const QString& face)
{
    if (QFontDatabase::hasFamily(face)) {
        return face;
    }
    const QStringList substitutes = QFont::substitutes(face);
    for (const QString& substitute : substitutes) {
        if (QFontDatabase::hasFamily(substitute)) {
            return substitute;
        }
    }
    return {};
}

} // namespace

QFont JapaneseFont(const QString& face)
{
    static QHash<QString, QString> resolved; // a handful of faces, looked up once each
    auto found = resolved.constFind(face);
    if (found == resolved.constEnd()) {
        found = resolved.insert(face, InstalledFamilyFor(face));
    }
    const QString& family = *found;

    QFont font(family.isEmpty() ? face : family);
    font.setHintingPreference(QFont::PreferFullHinting);
    if (!family.isEmpty() && QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese)) {
        font.setStyleStrategy(QFont::NoFontMerging);
    }
    return font;
}
