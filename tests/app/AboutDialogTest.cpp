/*
 * Tests the About box: its caption, texts and OK button, the icon placed left of the texts, its
 * fixed size and font, and the ways it can be closed. Modal runs are driven by a zero-delay timer
 * queued before exec. The timer fires once the dialog's own event loop runs, and then acts on the
 * dialog as a person would.
 */
#include "app/AboutDialog.h"
#include "res/icons/AppIcon.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

QStringList labelTexts(const zq::AboutDialog& dialog) {
    QStringList texts;
    // Labels without text, such as the icon's, are skipped. The list holds just the shown texts,
    // in the order findChildren returns them.
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (!label->text().isEmpty())
            texts << label->text();
    return texts;
}

QPushButton* okButton(const zq::AboutDialog& dialog) {
    const auto buttons = dialog.findChildren<QPushButton*>();
    // Null unless there is exactly one push button. A second button makes the lookups fail rather
    // than pick one.
    return buttons.size() == 1 ? buttons.front() : nullptr;
}

// Runs the dialog modally and lets `act` close it, as a person would, once it is shown.
int runAndClose(zq::AboutDialog& dialog, const std::function<void(zq::AboutDialog&)>& act) {
    // The dialog is the timer's context, so the call is dropped if the dialog is destroyed before
    // the loop runs.
    QTimer::singleShot(0, &dialog, [&dialog, &act] {
        ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
        act(dialog);
    });
    return dialog.exec();
}

TEST(AboutDialog, ShowsCaptionVersionAndDate) {
    zq::AboutDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ZqTrainのﾊﾞｰｼﾞｮﾝ情報"));
    EXPECT_EQ(labelTexts(dialog),
              (QStringList{QStringLiteral("ZqTrain Version 1.05"), QStringLiteral("2005/04/10")}));
    ASSERT_NE(okButton(dialog), nullptr);
    EXPECT_EQ(okButton(dialog)->text(), QStringLiteral("OK"));
    EXPECT_TRUE(okButton(dialog)->isDefault());
}

TEST(AboutDialog, ShowsTheApplicationIconLeftOfTheTexts) {
    zq::AboutDialog dialog;
    const QLabel* icon = nullptr;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (!label->pixmap().isNull())
            icon = label;
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->pixmap().size(), QSize(32, 32));
    EXPECT_EQ(icon->pixmap().toImage(), zq::appIcon().pixmap(32, 32).toImage());
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label != icon) {
            // Every other label starts more than 20 pixels right of the icon's left edge: beside
            // the icon, not under it.
            EXPECT_GT(label->x(), icon->x() + 20) << label->text().toStdString();
        }
    }
    EXPECT_GT(okButton(dialog)->x(), dialog.width() / 2);
}

TEST(AboutDialog, IsAFixedWideBoxInTheProportionalGothic) {
    zq::AboutDialog dialog;
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    // 235 x 55 dialog units: a quarter character wide, an eighth of a line high.
    const QFontMetrics metrics(dialog.font());
    // A vertical dialog unit is an eighth of the font's line height. With a 16-pixel line, 55
    // units come to 110 pixels, and the tolerance of one covers rounding.
    EXPECT_NEAR(dialog.height(), 55 * metrics.height() / 8, 1);
    EXPECT_GT(dialog.width(), 3 * dialog.height());
    // The template's face is not installed here: its substitute is named instead.
    EXPECT_EQ(dialog.font().family(), QStringLiteral("IPAPGothic"));
    EXPECT_EQ(dialog.font().pointSize(), 9);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMinimizeButtonHint);
    // family() above is only what the dialog asked for. QFontInfo checks the face actually
    // resolved, so a missing font fails here.
    EXPECT_EQ(QFontInfo(dialog.font()).family(), QStringLiteral("IPAPGothic"));
}

TEST(AboutDialog, ClosesWithOkReturnEscapeAndTheCloseBox) {
    struct Way {
        const char* name;
        std::function<void(zq::AboutDialog&)> act;
        int result;
    };
    // Each way pairs an action with the result exec must return. OK and Return accept; Escape and
    // the close box reject.
    const Way ways[] = {
        {"OK clicked", [](zq::AboutDialog& d) { QTest::mouseClick(okButton(d), Qt::LeftButton); },
         QDialog::Accepted},
        {"Return", [](zq::AboutDialog& d) { QTest::keyClick(&d, Qt::Key_Return); },
         QDialog::Accepted},
        {"Escape", [](zq::AboutDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); },
         QDialog::Rejected},
        {"close box", [](zq::AboutDialog& d) { d.close(); }, QDialog::Rejected},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // A fresh dialog for each way, so one closing cannot affect the next.
        zq::AboutDialog dialog;
        EXPECT_EQ(runAndClose(dialog, way.act), way.result);
        EXPECT_FALSE(dialog.isVisible());
    }
}

TEST(AboutDialog, OkHasTheFocusWhenShown) {
    zq::AboutDialog dialog;
    QTimer::singleShot(0, &dialog, [&dialog] {
        // Focus goes to a window only once it is active, so the wait comes before the focus check.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        EXPECT_EQ(QApplication::focusWidget(), okButton(dialog));
        dialog.accept();
    });
    dialog.exec();
}

} // namespace
