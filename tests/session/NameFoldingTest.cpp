// Folding of names for Find and the overview's filter: the ways of writing one name that users
// do not tell apart match, other look-alikes do not.
#include "session/NameFolding.h"
#include "Fixtures.h"
#include "SessionHarness.h"
#include "formats/Cp932.h"

namespace zq::test {
namespace {

struct FoldCase {
    const char16_t* text;
    const char16_t* part;
    bool matches;
};

// clang-format off
const FoldCase kFoldCases[] = {
    {u"ｻﾝﾗｲｽﾞ", u"サンライズ", true},
    {u"サンライズ", u"ｻﾝﾗｲｽﾞ", true},
    {u"ｶﾞ", u"ガ", true},
    {u"ﾊﾟﾝﾀｸﾞﾗﾌ", u"パンタグラフ", true},
    {u"ﾊﾞｽ", u"バス", true},
    {u"ｳﾞｪﾙﾃﾞｨ", u"ヴェルディ", true},
    {u"ｽｰﾊﾟｰあずさ", u"スーパー", true},
    {u"ﾄﾞｸﾀｰｲｴﾛｰ", u"ドクターイエロー", true},
    {u"ＥＦ６６", u"EF66", true},
    {u"ＥＦ６６", u"ef66", true},
    {u"ef66", u"ＥＦ６６", true},
    {u"Ｅｆ６６形", u"eF6", true},
    {u"ＪＲ東日本ｶﾗｰ", u"jr東日本カラー", true},
    {u"E235系（ｻｰﾋﾞｽ）", u"(サービス)", true},
    {u"カ\u3099", u"ガ", true},          // a combining mark joins its letter too
    {u"ﾊ\u309A", u"パ", true},
    {u"はやて", u"", true},
    // Must stay apart.
    {u"ｶ", u"ガ", false},                 // the mark is part of the letter
    {u"ﾊﾞ", u"パ", false},                // voiced is not semi-voiced
    {u"ﾊﾟ", u"バ", false},
    {u"ｶﾞ", u"カ゛", false},                // a separate full-width mark is no voiced letter
    {u"はやて", u"ハヤテ", false},        // hiragana and katakana stay apart
    {u"ハヤテ", u"はやて", false},
    {u"EF66", u"EF65", false},
    {u"ＥＦ６６", u"ＥＦ６５", false},
    {u"ｻﾝﾗｲｽﾞ", u"サンライス", false},
    {u"ｱ", u"ァ", false},                 // small kana stay small
    {u"ツ", u"ッ", false},
    {u"ｰ", u"-", false},                  // the long vowel mark is no hyphen
    {u"①", u"1", false},                  // no compatibility mapping beyond width
};
// clang-format on

TEST(NameFolding, MatchesWhatUsersDoNotTellApartAndNothingElse) {
    for (const FoldCase& c : kFoldCases) {
        const QString text = QString::fromUtf16(c.text);
        const QString part = QString::fromUtf16(c.part);
        EXPECT_EQ(foldedContains(text, part), c.matches)
            << text.toStdString() << " / " << part.toStdString();
    }
}

TEST(NameFolding, FoldsToOneFormWithoutLosingOtherCharacters) {
    EXPECT_EQ(foldName(u"ｻﾝﾗｲｽﾞEXPRESS２８５"), QStringLiteral("サンライズexpress285"));
    EXPECT_EQ(foldName(u"ﾞｶﾞﾟ"), QStringLiteral("゛ガ゜")); // marks without a letter stay marks
    EXPECT_EQ(foldName(u"ガﾞ"), QStringLiteral("ガ゛"));    // a voiced letter takes no second
    EXPECT_EQ(foldName(u"｢ｱ｣､｡･"), QStringLiteral("「ア」、。・"));
    EXPECT_EQ(foldName(u"Ａ　Ｂ"), QStringLiteral("a b"));
    EXPECT_EQ(foldName(u"ΑΒΓ漢字"), QStringLiteral("αβγ漢字"));
    EXPECT_EQ(foldName(u""), QString());
}

TEST_F(SessionTest, FindFoldsWidthAndCase) {
    auto list = richList(3);
    writeText(list->find(0)->nameJa, *cp932::encode(QStringLiteral("ｻﾝﾗｲｽﾞ出雲")));
    writeText(list->find(1)->nameEn, *cp932::encode(QStringLiteral("ＥＦ６６")));
    writeText(list->find(2)->nameJa, *cp932::encode(QStringLiteral("ドクターイエロー")));
    writeAll(path(QStringLiteral("find.dat")),
             trainDataBytes(3, blockBytes(*list->find(0)) + blockBytes(*list->find(1)) +
                                   blockBytes(*list->find(2))));
    ed.load(path(QStringLiteral("find.dat")));
    const struct {
        QString part;
        int line;
    } finds[] = {{QStringLiteral("サンライズ"), 0},
                 {QStringLiteral("ef66"), 1},
                 {QStringLiteral("ﾄﾞｸﾀｰ"), 2},
                 {QStringLiteral("ｻﾝﾗｲｽﾞ"), 0},
                 {QStringLiteral("Ef６6"), 1}};
    for (const auto& find : finds) {
        ed.prompts.expectText(find.part);
        ed.session.findCommand();
        EXPECT_EQ(ed.doc.selectedLine(), find.line) << find.part.toStdString();
    }
    ed.prompts.expectText(QStringLiteral("さんらいず")).expectMessage();
    ed.session.findCommand();
    EXPECT_TRUE(ed.prompts.allConsumed());
}

} // namespace
} // namespace zq::test
