#include "runtime/japanese_fonts.h"

#include <QFont>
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
