#include "DialogFont.h"

namespace zq::ui {

void installFontSubstitutions() {
    static const bool installed = [] {
        QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
        QFont::insertSubstitution(QStringLiteral("MS Gothic"), QStringLiteral("IPAGothic"));
        QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
        QFont::insertSubstitution(QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"));
        return true;
    }();
    (void)installed;
}

QFont dialogFont(const char* face, int pointSize) {
    installFontSubstitutions();
    QFont font(QString::fromUtf8(face));
    font.setPointSize(pointSize);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    // Hinting makes FreeType's auto-hinter analyse every CJK glyph on first use: about an eighth
    // of the editor's start-up, for a difference hardly visible at this size.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace zq::ui
