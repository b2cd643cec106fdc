#include "ui/toolkit/DialogFont.h"

#include <QFontDatabase>
#include <QStringList>
#include <array>

namespace zq::ui {

namespace {

struct Substitution {
    const char* face;
    const char* substitute;
};

constexpr std::array kSubstitutions{
    Substitution{"ＭＳ ゴシック", "IPAGothic"},
    Substitution{"MS Gothic", "IPAGothic"},
    Substitution{"ＭＳ Ｐゴシック", "IPAPGothic"},
    Substitution{"MS PGothic", "IPAPGothic"},
};

// The template's face where it is installed, else its substitute where that is. The font names
// one family only: given a list, or a face it does not have, Qt asks fontconfig for fallback
// fonts for every script it meets, a tenth of the editor's start-up.
QString familyFor(const char* face) {
    const QString requested = QString::fromUtf8(face);
    const QStringList installed = QFontDatabase::families();
    if (installed.contains(requested, Qt::CaseInsensitive))
        return requested;
    for (const Substitution& s : kSubstitutions) {
        const QString substitute = QString::fromUtf8(s.substitute);
        if (requested == QString::fromUtf8(s.face) &&
            installed.contains(substitute, Qt::CaseInsensitive))
            return substitute;
    }
    return requested; // Qt's own fallbacks, then
}

} // namespace

QFont dialogFont(const char* face, int pointSize) {
    QFont font(familyFor(face));
    font.setPointSize(pointSize);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    // Hinting makes FreeType's auto-hinter analyse every CJK glyph on first use: about an eighth
    // of the editor's start-up, for a difference hardly visible at this size.
    font.setHintingPreference(QFont::PreferNoHinting);
    // The windows show only texts that code page 932 can hold (kana, kanji, Latin, symbols):
    // none needs OpenType shaping, and skipping it saves a fiftieth of start-up. Qt still
    // shapes the scripts that require it.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

} // namespace zq::ui
