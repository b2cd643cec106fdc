// The editor window with its real message boxes and file dialogs: each runs its own nested event
// loop, as it does for a user, and is answered by a key press once it is up. These are the cases
// where that loop, the focus moved by a box, or a box opening under a held mouse button matter.
#include "EditorHarness.h"
#include "Fixtures.h"
#include "formats/TrainDataFile.h"
#include "save/FileName.h"
#include "ui/DialogPrompts.h"
#include "ui/toolkit/QtTranslations.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <functional>
#include <gtest/gtest.h>

namespace zq {
namespace {

using test::sjis;

// Answers every modal dialog that comes up while it lives, `delayMs` after it appeared: message
// boxes by the Return key (after running `beforeAnswer` on them), file dialogs with `file`. The
// editor is then the active window again, as a window manager makes it.
class ModalAnswerer {
  public:
    explicit ModalAnswerer(QWidget* editor, int delayMs = 0) : editor_(editor), delayMs_(delayMs) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }
    std::function<void(QMessageBox*)> beforeAnswer;
    QString file;
    QStringList messages; // the texts of the boxes answered, in order

  private:
    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || qobject_cast<EditorDialog*>(modal)) {
            seen_ = nullptr;
            return;
        }
        if (modal != seen_) {
            seen_ = modal;
            since_.start();
        }
        if (since_.elapsed() < delayMs_)
            return;
        seen_ = nullptr;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            messages << box->text();
            if (beforeAnswer)
                beforeAnswer(box);
            QTest::keyClick(box, Qt::Key_Return);
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            dialog->selectFile(file);
            // Its own "replace?" box would open inside this slot, where this timer cannot
            // answer it: the file chosen is taken as confirmed.
            dialog->setOption(QFileDialog::DontConfirmOverwrite);
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        }
        QApplication::setActiveWindow(editor_);
    }

    QWidget* editor_;
    int delayMs_;
    QTimer timer_;
    QWidget* seen_ = nullptr;
    QElapsedTimer since_;
};

// A train whose horn number 9 is outside the horn's range 0..3, or whose first image number 25 is
// outside 0..20: rows of the exchange after and before the Japanese name's.
struct Spoiled {
    const char* name;
    void (*spoil)(TrainRecord&);
};

class RenameWithRealBoxTest : public ::testing::TestWithParam<Spoiled> {};

TEST_P(RenameWithRealBoxTest, NameTypedWhileAnotherValueFailsIsStored) {
    test::EditorHarness ui{test::EditorHarness::RealPrompts{}};
    TrainList trains;
    writeText(trains.appendNew().nameJa, sjis("列車"));
    trains.appendNew();
    GetParam().spoil(*trains.find(0));
    ModalAnswerer answer(&ui.dialog());
    answer.file = ui.writeTrainData(QStringLiteral("TrainData.dat"), trains);
    ui.click(1002);
    ui.clickLine(0);
    answer.messages.clear();
    ui.type(1003, QStringLiteral("X"));
    EXPECT_EQ(answer.messages.size(), 1);
    EXPECT_EQ(textOf(ui.trains().find(0)->nameJa), sjis("列車X"));
    EXPECT_EQ(ui.list()->item(0)->text(), QStringLiteral("列車X"));
    EXPECT_TRUE(ui.title().endsWith(QStringLiteral(" *")));
}

INSTANTIATE_TEST_SUITE_P(
    BeforeAndAfterTheNamesRow, RenameWithRealBoxTest,
    ::testing::Values(Spoiled{"ImageNumberBefore",
                              [](TrainRecord& t) { t.formationImage[0][5] = 25; }},
                      Spoiled{"HornAfter", [](TrainRecord& t) { t.hornSound = 9; }}),
    [](const auto& info) { return std::string(info.param.name); });

// An up-down arrow held when its step's read-back brings up a message box: the mouse button comes
// up over the box, and no step follows that the user did not make.
TEST(RealModalTest, HeldArrowStopsWhenAMessageBoxComesUp) {
    test::EditorHarness ui{test::EditorHarness::RealPrompts{}};
    ui.replaceText(1053, QStringLiteral("0x")); // the train ID, which the read-back refuses
    const TrainRecord before = ui.current();
    auto* upDown = ui.dialog().upDown(1021);
    const QPoint up = upDown->arrowRect(ui::UpDownControl::Arrow::Up).center();
    ModalAnswerer answer(&ui.dialog(), 700); // long enough for several repeats under the box
    answer.beforeAnswer = [](QMessageBox* box) {
        QTest::mouseRelease(box, Qt::LeftButton, {}, box->rect().center());
    };
    QTest::mousePress(upDown, Qt::LeftButton, {}, up);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !answer.messages.isEmpty(); }, 10000));
    QTest::qWait(500);
    EXPECT_EQ(answer.messages.size(), 1);
    EXPECT_EQ(upDown->heldArrow(), ui::UpDownControl::Arrow::None);
    // The press's own step may stand; nothing beyond it.
    EXPECT_LE(ui.current().minCars, before.minCars + 1);
    EXPECT_EQ(ui.current().standardCars, before.standardCars);
    EXPECT_EQ(ui.text(1022).toInt(), ui.current().minCars);
    // The next press is a press again.
    const int shown = ui.text(1022).toInt();
    ui.replaceText(1053, QStringLiteral("7"));
    QTest::mouseClick(upDown, Qt::LeftButton, {}, up);
    EXPECT_EQ(ui.text(1022).toInt(), shown + 1);
    EXPECT_EQ(ui.current().minCars, shown + 1);
}

// While a read-back's message box is up, whatever notifies (here an input method committing into
// the speed edit) reaches its handler: the control never shows a value that nothing stored.
TEST(RealModalTest, NotificationsDuringAMessageBoxAreNotLost) {
    test::EditorHarness ui{test::EditorHarness::RealPrompts{}};
    ui.replaceText(1053, QStringLiteral("0x"));
    ModalAnswerer answer(&ui.dialog());
    QWidget* speed = ui.control(1006);
    answer.beforeAnswer = [speed](QMessageBox*) {
        static_cast<QLineEdit*>(speed)->selectAll();
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("42"));
        QApplication::sendEvent(speed, &commit);
    };
    ui.type(1004, QStringLiteral("e")); // the English name's handler runs a read-back
    ASSERT_EQ(answer.messages.size(), 1);
    EXPECT_EQ(ui.text(1006), QStringLiteral("42"));
    EXPECT_EQ(ui.current().speed, 42);
    EXPECT_TRUE(ui.dialog().document().dirty());
}

// Another program changed the file after it was read: the save asks in the real box, whose
// default (Return) is No, and No leaves the file as the other program left it.
TEST(RealModalTest, ChangeOnDiskIsAskedAboutWithNoAsDefault) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("TrainData.dat"));
    auto three = test::richList(3);
    ASSERT_EQ(saveTrainDataFile(file, *three), FileStatus::Ok);
    test::EditorHarness ui{test::EditorHarness::RealPrompts{}};
    ModalAnswerer answer(&ui.dialog());
    answer.file = file;
    ui.click(1002); // load, through the real file dialog
    ASSERT_EQ(ui.dialog().session().document().list()->count(), 3);
    auto four = test::richList(4);
    ASSERT_EQ(saveTrainDataFile(file, *four), FileStatus::Ok); // the other program
    const QByteArray theirs = test::readAll(file);
    QString defaultButton;
    answer.beforeAnswer = [&](QMessageBox* box) {
        if (box->defaultButton())
            defaultButton = box->defaultButton()->text();
        if (box->defaultButton() != box->button(QMessageBox::No))
            defaultButton += QStringLiteral(" (not No)");
    };
    ui.replaceText(1006, QStringLiteral("1")); // an edit
    answer.messages.clear();
    ui.click(1056); // save: the file dialog, then the question, answered by Return
    ASSERT_FALSE(answer.messages.isEmpty());
    EXPECT_EQ(answer.messages.constFirst(),
              QStringLiteral("「TrainData.dat」は、読み込んだ後に他のプログラムで変更されています。"
                             "上書きしますか？"));
    EXPECT_FALSE(defaultButton.isEmpty());
    EXPECT_FALSE(defaultButton.endsWith(QStringLiteral("(not No)"))) << defaultButton.toStdString();
    EXPECT_EQ(test::readAll(file), theirs);
    EXPECT_TRUE(ui.dialog().session().document().dirty());
}

// Qt's own texts read Japanese once the application has loaded Qt's translation.
TEST(RealModalTest, StandardButtonsAndFileDialogsAreJapanese) {
    ASSERT_TRUE(ui::installJapaneseQtTexts(*QCoreApplication::instance()));
    test::EditorHarness ui{test::EditorHarness::RealPrompts{}};
    QStringList buttons;
    QStringList fileDialogTexts;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            for (QAbstractButton* b : box->buttons())
                buttons << b->text();
            QTest::keyClick(box, Qt::Key_Escape);
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            for (QLabel* label : dialog->findChildren<QLabel*>())
                fileDialogTexts << label->text();
            for (QAbstractButton* b : dialog->findChild<QDialogButtonBox*>()->buttons())
                fileDialogTexts << b->text();
            dialog->reject();
        }
    });
    poll.start();
    ui.replaceText(1006, QStringLiteral("1")); // dirty
    ui.click(1067);                            // new data: the save question, cancelled
    EXPECT_EQ(buttons.size(), 3);
    for (const char* word : {"はい", "いいえ", "キャンセル"})
        EXPECT_EQ(buttons.filter(QString::fromUtf8(word)).size(), 1)
            << word << " in " << buttons.join(u' ').toStdString();
    ui.click(1065); // export without a selection: the message box
    ui.clickLine(0);
    ui.click(1065); // the save dialog
    EXPECT_FALSE(fileDialogTexts.isEmpty());
    // Every caption without its mnemonic ("(&N)") holds no Latin letter.
    static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)|&"));
    for (const QString& text : fileDialogTexts)
        EXPECT_FALSE(
            QString(text).remove(mnemonic).contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
            << text.toStdString();
    QCoreApplication::removeTranslator(
        QCoreApplication::instance()->findChild<QTranslator*>()); // English again for the others
}

// Qt's file dialog lists a name that is not UTF-8 with U+FFFD for its bytes. The name chosen
// there opens the one file it stands for; two files that look alike are refused by name, and
// the dialog comes again, as after Qt's own refusal of a missing file.
TEST(RealModalTest, AFileDialogsNameThatIsNotUtf8OpensItsOneFile) {
    test::EditorHarness ui{test::EditorHarness::RealPrompts{}};
    TrainList trains;
    trains.appendNew();
    trains.appendNew();
    const QByteArray folder = QFile::encodeName(QFileInfo(ui.path(QStringLiteral("x"))).path());
    for (const char* name : {"/\x93\xFA\x96\x7B.dat", "/\x81\x40.dat", "/\x82\x40.dat"})
        ASSERT_EQ(saveTrainDataFile(fileNameFromBytes(folder + name), trains), FileStatus::Ok);
    const test::RemovedByBytes cleanup(folder);
    const QString fffd(QChar::ReplacementCharacter);
    const QString folderName = QString::fromUtf8(folder);

    QStringList answers; // the names to choose, one per dialog; none left: cancelled
    QStringList messages;
    bool accepting = false; // the dialog answered is still up until its accept runs
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->isVisible()) {
            accepting = false;
            messages << box->text();
            QTest::keyClick(box, Qt::Key_Return);
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal);
                   dialog && dialog->isVisible()) {
            if (accepting)
                return;
            accepting = true;
            if (answers.isEmpty()) {
                dialog->reject();
                return;
            }
            // Typed into the name's edit, as a user does; the dialog lists the names the same way.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(answers.takeFirst());
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        }
    });
    poll.start();

    answers = {folderName + u'/' + fffd + fffd + fffd + QStringLiteral("{.dat")};
    ui.click(1002);
    EXPECT_EQ(messages, QStringList());
    EXPECT_EQ(ui.trains().count(), 2);
    EXPECT_EQ(ui.title(), QStringLiteral("ZqTrainDataｴﾃﾞｨﾀ - \\x93\\xfa\\x96{.dat - "));

    const QString lookAlike = folderName + u'/' + fffd + QStringLiteral("@.dat");
    accepting = false;
    answers = {lookAlike, folderName + QStringLiteral("/missing.dat")};
    ui.click(1002);
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0], QStringLiteral("同じ名前に見えるファイルが複数あるため、どれを選んだの"
                                          "か分かりません。\n") +
                               lookAlike);
    EXPECT_TRUE(messages[1].contains(QStringLiteral("missing.dat"))) // Qt's own refusal
        << messages[1].toStdString();
    EXPECT_EQ(ui.title(), QStringLiteral("ZqTrainDataｴﾃﾞｨﾀ - \\x93\\xfa\\x96{.dat - "));

    // The dialog for several files (adding trains from files) takes such a name too.
    ui::DialogPrompts prompts(&ui.dialog());
    FileDialogRequest request;
    request.filter = QStringLiteral("dat|*.dat||");
    accepting = false;
    messages.clear();
    answers = {folderName + u'/' + fffd + fffd + fffd + QStringLiteral("{.dat")};
    const std::vector<ChosenFile> files = prompts.chooseFiles(request);
    EXPECT_EQ(messages, QStringList());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(fileNameBytes(files[0].path), folder + "/\x93\xFA\x96\x7B.dat");
}

} // namespace
} // namespace zq
