#include "runtime/japanese_fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

void InstallJapaneseFontSubstitutes()
{
    const QStringList anyJapanese{QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Serif CJK JP"),
        QStringLiteral("VL PGothic"), QStringLiteral("TakaoPGothic"), QStringLiteral("Droid Sans Fallback")};
    struct Substitute {
        const char* face;
        const char* ipaFace;
    };
    static constexpr Substitute kSubstitutes[] = {
        {"ＭＳ Ｐゴシック", "IPAPGothic"},
        {"ＭＳ Ｐ明朝", "IPAPMincho"},
        {"ＭＳ ゴシック", "IPAGothic"},
    };
    for (const auto& substitute : kSubstitutes) {
        QFont::insertSubstitutions(
            QString::fromUtf8(substitute.face), QStringList{QString::fromUtf8(substitute.ipaFace)} + anyJapanese);
    }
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
