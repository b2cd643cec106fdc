// The data exchange of the editor window, driven through its controls: the read-back's format,
// range and length failures with their messages, the focus on the failing control, the rows
// left unread after a failure, the write-out of values outside their ranges, and the typing
// limits counted in code-page-932 bytes.
#include "EditorHarness.h"
#include "ui/toolkit/EditControl.h"

#include "formats/Cp932.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

namespace zq {
namespace {

using test::sjis;

QString rangeMessage(int low, int high) {
    return QStringLiteral("%1 から %2 までの整数を入力してください。").arg(low).arg(high);
}
const QString kWholeNumber = QStringLiteral("0 以上の整数を入力してください。");

class DataExchangeTest : public ::testing::Test {
  protected:
    const ui::BoundValues& bound() { return ui.dialog().boundValues(); }
    QLineEdit* lineEdit(int id) { return qobject_cast<QLineEdit*>(ui.control(id)); }
    void expectFocusWithTextSelected(int id) {
        EXPECT_EQ(QApplication::focusWidget(), ui.control(id));
        EXPECT_EQ(lineEdit(id)->selectedText(), lineEdit(id)->text());
    }
    // Loads a file of one default train changed by `change`.
    void loadOne(const std::function<void(TrainRecord&)>& change) {
        TrainList trains;
        change(trains.appendNew());
        ui.load(ui.writeTrainData(QStringLiteral("one.dat"), trains));
        ASSERT_TRUE(ui.prompts.allConsumed());
    }
    test::EditorHarness ui;
};

TEST_F(DataExchangeTest, ImageNumberRangeHoldsForTheFirstThreeSlotsOnly) {
    ui.pick(1042, 5); // seven cars: every slot enabled
    ui.prompts.expectMessage(rangeMessage(0, 20));
    ui.replaceText(1028, QStringLiteral("25"));
    EXPECT_TRUE(ui.prompts.allConsumed());
    EXPECT_EQ(bound().imageNumber[0], 25u);
    expectFocusWithTextSelected(1028);
    EXPECT_EQ(ui.current().formationImage[5][0], 25); // the handler went on with it

    ui.replaceText(1028, QStringLiteral("3"));
    ui.replaceText(1031, QStringLiteral("25"));
    EXPECT_TRUE(ui.prompts.log(test::PromptKind::Message).size() == 1u);
    EXPECT_EQ(bound().imageNumber[3], 25u);
    EXPECT_EQ(ui.current().formationImage[5][3], 25);
}

TEST_F(DataExchangeTest, EmptyNumberEditIsReportedByEveryReadBackThatReachesIt) {
    ui.replaceText(1053, QString()); // the train-ID handler reads its own number: no check
    EXPECT_TRUE(ui.prompts.log().empty());
    EXPECT_EQ(ui.current().trainId, 0);
    for (int round = 0; round < 2; ++round) {
        ui.prompts.expectMessage(kWholeNumber);
        ui.type(1004, QStringLiteral("x")); // its handler runs a read-back
        EXPECT_TRUE(ui.prompts.allConsumed()) << round;
        expectFocusWithTextSelected(1053);
    }
    ui.type(1053, QStringLiteral("7"));
    EXPECT_TRUE(ui.dialog().readBack());
    EXPECT_EQ(bound().trainId, 7u);
}

TEST_F(DataExchangeTest, FailureLeavesTheLaterRowsUnread) {
    ui.stepUp(1061, 2); // start sound 2
    ASSERT_EQ(bound().startSound, 2u);
    // Letters in row 4: each key's handler reports them (the first key's report selects the
    // text, so the second key replaces it).
    ui.prompts.expectMessage(kWholeNumber).expectMessage(kWholeNumber);
    ui.replaceText(1028, QStringLiteral("ab"));
    ASSERT_TRUE(ui.prompts.allConsumed());
    ui.prompts.clearLog();

    // A read-back now stops at row 4: the later rows keep their bound values although their
    // controls changed (written here without notifications, as a write-out does).
    const ui::BoundValues before = bound();
    {
        ui::TemplateDialog::Lockout quiet(ui.dialog());
        ui.dialog().setControlText(1043, QStringLiteral("3"));
        ui.dialog().setControlText(1044, QStringLiteral("lamp"));
        ui.dialog().setControlText(1003, QStringLiteral("name"));
        ui.dialog().setControlText(1004, QStringLiteral("english"));
        ui.dialog().setControlText(1059, QStringLiteral("2"));
        ui.combo(1013)->setCurrentIndex(4);
    }
    ui.prompts.expectMessage(kWholeNumber);
    EXPECT_FALSE(ui.dialog().readBack());
    EXPECT_EQ(bound(), before);
    expectFocusWithTextSelected(1028);

    // A handler still uses what its own control shows: the start sound's up-down stores 3.
    ui.prompts.expectMessage(kWholeNumber);
    ui.stepUp(1061);
    EXPECT_EQ(ui.text(1057), QStringLiteral("3"));
    EXPECT_EQ(bound().startSound, 3u);
    EXPECT_EQ(ui.current().startSound, 3);
    EXPECT_EQ(bound().pattern, 0u); // the rows between stay unread
}

class CarCountRangeTest : public DataExchangeTest, public ::testing::WithParamInterface<int> {};

TEST_P(CarCountRangeTest, MinimumOutsideItsRangeIsShownThenRefused) {
    const int minCars = GetParam();
    loadOne([&](TrainRecord& t) { t.minCars = minCars; });
    EXPECT_EQ(ui.text(1022), QString::number(minCars)); // shown without complaint
    EXPECT_TRUE(ui.prompts.log(test::PromptKind::Message).empty());
    ui.prompts.expectMessage(rangeMessage(1, 7));
    EXPECT_FALSE(ui.dialog().readBack());
    EXPECT_EQ(bound().minCars, std::uint32_t(minCars));
    expectFocusWithTextSelected(1022);
    EXPECT_TRUE(lineEdit(1022)->isReadOnly());
    EXPECT_EQ(ui.current().minCars, minCars);
}

INSTANTIATE_TEST_SUITE_P(ZeroAndNine, CarCountRangeTest, ::testing::Values(0, 9),
                         [](const auto& info) { return "min" + std::to_string(info.param); });

TEST_F(DataExchangeTest, CompanyOutsideTheListShowsNoSelectionAndReadsAsMinusOne) {
    loadOne([](TrainRecord& t) { t.company = 40; });
    EXPECT_EQ(ui.combo(1049)->currentIndex(), -1);
    EXPECT_TRUE(ui.dialog().readBack());
    EXPECT_EQ(bound().company, -1);
    EXPECT_EQ(ui.current().company, 40); // showing changed nothing
}

TEST_F(DataExchangeTest, TextLongerThanItsLimitIsReportedAndKept) {
    const QString longFolder(30, QLatin1Char('f'));
    ui.dialog().setControlText(1051, longFolder); // the program's writes are never cut
    ui.prompts.expectMessage(
        QStringLiteral("24 文字以内で入力してください（全角文字は 2 文字分）。"));
    EXPECT_FALSE(ui.dialog().readBack());
    EXPECT_EQ(bound().imageFolder, std::string(30, 'f'));
    expectFocusWithTextSelected(1051);
}

struct LimitCase {
    int id;
    QString unit; // typed again and again
    int accepted; // how many units the edit takes
};

TEST_F(DataExchangeTest, TypingLimitsCountCodePage932Bytes) {
    const LimitCase cases[] = {
        {1003, QStringLiteral("鉄"), 16}, {1003, QStringLiteral("a"), 32},
        {1003, QStringLiteral("ｱ"), 32},  {1004, QStringLiteral("x"), 32},
        {1051, QStringLiteral("d"), 24},  {1051, QStringLiteral("車"), 12},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.unit.toStdString() + " in " + std::to_string(c.id));
        ui.replaceText(c.id, QString());
        for (int i = 0; i < c.accepted + 3; ++i)
            test::typeText(ui.control(c.id), c.unit);
        EXPECT_EQ(ui.text(c.id), c.unit.repeated(c.accepted));
    }
    EXPECT_EQ(ui.current().nameJa[31], char(0xb1)); // "ｱ" is one byte, B1
}

// A character without a code-page-932 form is left out, typed, pasted or committed, with a hint
// next to the caret naming it; the rest of a paste is kept.
TEST_F(DataExchangeTest, CharactersWithoutCodePage932FormAreLeftOutWithAHint) {
    const auto expectHint = [](const QString& character) {
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("「%1」").arg(character)))
            << QToolTip::text().toStdString();
        QToolTip::hideText();
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000));
    };
    ui.replaceText(1004, QStringLiteral("ab"));
    test::typeText(ui.control(1004), QStringLiteral("😀"));
    expectHint(QStringLiteral("😀"));
    QTest::keyClick(ui.control(1004), Qt::Key_A, Qt::ControlModifier);
    test::typeText(ui.control(1004), QStringLiteral("한"));
    expectHint(QStringLiteral("한"));
    EXPECT_EQ(ui.text(1004), QStringLiteral("ab")); // the selection it would replace stays
    QTest::keyClick(ui.control(1004), Qt::Key_End);
    QApplication::clipboard()->setText(QStringLiteral("c😀d"));
    QTest::keyClick(ui.control(1004), Qt::Key_V, Qt::ControlModifier);
    expectHint(QStringLiteral("😀"));
    EXPECT_EQ(ui.text(1004), QStringLiteral("abcd"));
    // The wave dash and minus sign that input methods produce.
    test::typeText(ui.control(1004), QStringLiteral("\u301C\u2212"));
    EXPECT_FALSE(QToolTip::isVisible());
    EXPECT_EQ(textOf(ui.current().nameEn), std::string("abcd\x81\x60\x81\x7c"));
    // The description leaves them out alike.
    ui.replaceText(1020, QStringLiteral("説明"));
    test::typeText(ui.control(1020), QStringLiteral("😀"));
    expectHint(QStringLiteral("😀"));
    EXPECT_EQ(ui.text(1020), QStringLiteral("説明"));
    QApplication::clipboard()->setText(QStringLiteral("한文"));
    QTest::keyClick(ui.control(1020), Qt::Key_V, Qt::ControlModifier);
    expectHint(QStringLiteral("한"));
    EXPECT_EQ(ui.text(1020), QStringLiteral("説明文"));
    EXPECT_EQ(textOf(ui.current().descriptionJa), sjis("説明文"));
}

// A paste or an input method's commit too long for the field is cut to its byte limit, never in
// the middle of a two-byte character; what fits is kept.
TEST_F(DataExchangeTest, TooLongPasteOrCommitIsCutToTheByteLimit) {
    const QString fifteen = QStringLiteral("鉄").repeated(15); // 30 of the name's 32 bytes
    const struct {
        const char* name;
        QString start;
        QString inserted;
        bool paste;
        QString expected;
    } cases[] = {
        {"commit fills up", fifteen, QStringLiteral("道路"), false, fifteen + QStringLiteral("道")},
        {"paste fills up", fifteen, QStringLiteral("ab道"), true, fifteen + QStringLiteral("ab")},
        {"no half character", QStringLiteral("a") + fifteen, QStringLiteral("道x"), true,
         QStringLiteral("a") + fifteen},
        {"single bytes", QString(), QStringLiteral("x").repeated(40), true,
         QStringLiteral("x").repeated(32)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.replaceText(1003, c.start);
        QTest::keyClick(ui.control(1003), Qt::Key_End);
        if (c.paste) {
            QApplication::clipboard()->setText(c.inserted);
            QTest::keyClick(ui.control(1003), Qt::Key_V, Qt::ControlModifier);
        } else {
            test::typeText(ui.control(1003), c.inserted);
        }
        EXPECT_EQ(ui.text(1003), c.expected);
        EXPECT_EQ(textOf(ui.current().nameJa), *cp932::encode(c.expected));
    }
}

TEST_F(DataExchangeTest, EscapeClosesThroughCancelEvenWithAnInvalidValue) {
    ui.prompts.expectMessage(kWholeNumber); // the edit's own handler reports it at once
    ui.replaceText(1028, QStringLiteral("x"));
    ui.dialog().document().markSaved();
    ui.prompts.clearLog();
    QTest::keyClick(ui.control(1006), Qt::Key_Escape);
    EXPECT_FALSE(ui.dialog().isVisible());
    EXPECT_EQ(ui.dialog().result(), QDialog::Rejected);
    EXPECT_TRUE(ui.prompts.log().empty()); // no read-back, no question on a clean document
}

TEST_F(DataExchangeTest, ReturnStartsOkWhichStaysOpenWhileAFieldFails) {
    ui.prompts.expectMessage(rangeMessage(0, 20));
    ui.replaceText(1028, QStringLiteral("25")); // stored, and the document is dirty
    ASSERT_TRUE(ui.dialog().document().dirty());
    // OK: the exit question first, then the read-back, which refuses 25.
    ui.prompts.expectQuestion(Answer::No).expectMessage(rangeMessage(0, 20));
    ui.key(1006, Qt::Key_Return);
    EXPECT_TRUE(ui.prompts.allConsumed());
    EXPECT_TRUE(ui.dialog().isVisible());
    ASSERT_NE(ui.dialog().document().list(), nullptr); // the document is intact
    EXPECT_TRUE(ui.dialog().document().dirty());
    EXPECT_EQ(ui.current().formationImage[0][5], 25);
    expectFocusWithTextSelected(1028);
    ui.replaceText(1028, QStringLiteral("3"));
    ui.prompts.expectQuestion(Answer::No);
    ui.key(1006, Qt::Key_Return);
    EXPECT_FALSE(ui.dialog().isVisible());
    EXPECT_EQ(ui.dialog().result(), QDialog::Accepted);
}

} // namespace
} // namespace zq
