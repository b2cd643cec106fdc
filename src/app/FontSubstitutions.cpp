/*
 * Registers IPAGothic as Qt's substitute for four Windows gothic family names, in full-width and
 * ASCII spellings, before any font is resolved.
 */
#include "FontSubstitutions.h"

#include <QFont>

namespace zq {

void installFontSubstitutions() {
    const QString gothic = QStringLiteral("IPAGothic");
    for (const QString& family : {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("MS Gothic"),
                                  QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic")})
        QFont::insertSubstitution(family, gothic);
}

} // namespace zq
