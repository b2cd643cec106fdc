#include <QFont>
#include <QFontInfo>
#include <gtest/gtest.h>

namespace {

// The main of these tests installs the substitutions, as the program does at start-up.
TEST(FontSubstitutions, TheTemplateFontsResolveToIPAGothic) {
    for (const char* family : {"ＭＳ ゴシック", "MS Gothic", "ＭＳ Ｐゴシック", "MS PGothic"}) {
        SCOPED_TRACE(family);
        EXPECT_EQ(QFontInfo(QFont(QString::fromUtf8(family), 9)).family(),
                  QStringLiteral("IPAGothic"));
    }
}

} // namespace
