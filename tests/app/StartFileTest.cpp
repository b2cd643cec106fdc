// The editor started on a file: the argument read, and the file loaded or imported once the
// window is up, or "ファイルオープンエラー" in the real message box and the new document.
#include "app/StartFile.h"
#include "Fixtures.h"
#include "app/EditorApp.h"
#include "formats/TrainDataFile.h"
#include "res/Version.h"
#include "save/FileName.h"
#include "ui/EditorDialog.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <new>
#include <string>
#include <vector>

namespace {

zq::StartArguments read(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    return zq::readStartArguments(int(arguments.size()), argv.data());
}

QString argumentOf(std::vector<std::string> arguments) {
    const zq::StartArguments start = read(std::move(arguments));
    return start.files.isEmpty() ? QString() : start.files.front();
}

TEST(StartFile, TheFirstArgumentMadeAbsolute) {
    const QString here = QDir::currentPath();
    EXPECT_EQ(argumentOf({"ZqTrain"}), QString());
    EXPECT_EQ(argumentOf({"ZqTrain", ""}), QString());
    EXPECT_EQ(argumentOf({"ZqTrain", "TrainData.dat", "other.zqt"}),
              here + QStringLiteral("/TrainData.dat"));
    EXPECT_EQ(argumentOf({"ZqTrain", "/data/列車.zqt"}), QStringLiteral("/data/列車.zqt"));
    EXPECT_EQ(argumentOf({"ZqTrain", "sub/../a.dat"}), here + QStringLiteral("/a.dat"));
}

// Qt's options are never file names; --help and --version ask for text only; every file
// given is kept, so that the ones not opened can be named.
TEST(StartFile, QtOptionsHelpVersionAndSeveralFiles) {
    using Action = zq::StartArguments::Action;
    const struct {
        std::vector<std::string> arguments;
        Action action;
        QStringList files;
    } cases[] = {
        {{"ZqTrain", "-style", "fusion"}, Action::Edit, {}},
        {{"ZqTrain", "-style=fusion", "a.dat"}, Action::Edit, {"/w/a.dat"}},
        {{"ZqTrain", "--style", "fusion", "-reverse", "a.dat"}, Action::Edit, {"/w/a.dat"}},
        {{"ZqTrain", "-platform", "xcb", "-display", ":1", "a.dat"}, Action::Edit, {"/w/a.dat"}},
        {{"ZqTrain", "a.dat", "b.zqt"}, Action::Edit, {"/w/a.dat", "/w/b.zqt"}},
        {{"ZqTrain", "--", "-reverse"}, Action::Edit, {"/w/-reverse"}},
        {{"ZqTrain", "--help"}, Action::Help, {}},
        {{"ZqTrain", "a.dat", "-h"}, Action::Help, {}},
        {{"ZqTrain", "--version"}, Action::Version, {}},
    };
    const QString here = QDir::currentPath();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        const zq::StartArguments start = read(c.arguments);
        EXPECT_EQ(start.action, c.action);
        QStringList expected;
        for (const QString& f : c.files)
            expected << here + f.mid(2);
        EXPECT_EQ(start.files, expected);
    }
    EXPECT_TRUE(
        zq::helpText(QStringLiteral("ZqTrain")).startsWith(QStringLiteral("使い方: ZqTrain")));
    EXPECT_TRUE(zq::versionText().contains(QString::fromUtf8(zq::version::kFileVersion)));
}

// The editor window once it is shown: the main window, not modal.
zq::EditorDialog* shownEditor() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* e = qobject_cast<zq::EditorDialog*>(w); e && e->isVisible())
            return e;
    return nullptr;
}

struct Started {
    QString title;
    int trains = -1;
    QString message;
};

// Runs the editor on `files`; a message box that comes is answered with Enter once shown (the
// last one's text is kept).
Started runOn(const QStringList& files) {
    auto& app = *static_cast<zq::EditorApp*>(QCoreApplication::instance());
    app.setStartFiles(files);
    Started seen;
    auto* poll = new QTimer(&app);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [&seen, poll] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->isVisible()) {
            seen.message = box->text();
            QTest::keyClick(box, Qt::Key_Return);
            return;
        }
        if (modal)
            return;
        zq::EditorDialog* editor = shownEditor();
        if (!editor)
            return;
        poll->stop();
        poll->deleteLater();
        seen.title = editor->windowTitle();
        seen.trains = editor->document().list()->count();
        editor->reject();
    });
    QTimer::singleShot(0, poll, [poll] { poll->start(); }); // once the editor's loop runs
    app.run();
    app.setStartFiles({});
    return seen;
}

TEST(StartFile, TheEditorOpensTheFileItIsStartedOn) {
    QTemporaryDir folder;
    auto trains = std::make_unique<zq::TrainList>(); // values the window shows without a word
    for (int i = 0; i < 3; ++i)
        trains->appendNew().speed = 100 + i;
    const QString dat = folder.filePath(QStringLiteral("TrainData.dat"));
    ASSERT_EQ(zq::saveTrainDataFile(dat, *trains), zq::FileStatus::Ok);
    const QString zqt = folder.filePath(QStringLiteral("One.ZQT"));
    zq::test::writeAll(zqt, zq::test::blockBytes(*trains->find(1)));

    const Started loaded = runOn({dat});
    EXPECT_EQ(loaded.title, QStringLiteral("ZqTrainDataｴﾃﾞｨﾀ - TrainData.dat - "));
    EXPECT_EQ(loaded.trains, 3);
    EXPECT_EQ(loaded.message, QString());

    const Started imported = runOn({zqt});
    EXPECT_EQ(imported.title, QStringLiteral("ZqTrainDataｴﾃﾞｨﾀ - One.ZQT - "));
    EXPECT_EQ(imported.trains, 1);

    const QString missingPath = folder.filePath(QStringLiteral("missing.dat"));
    const Started missing = runOn({missingPath});
    EXPECT_EQ(missing.message, QStringLiteral("ファイルオープンエラー\n") + missingPath);
    EXPECT_EQ(missing.title, QStringLiteral("ZqTrainDataｴﾃﾞｨﾀ - 新規 - "));
    EXPECT_EQ(missing.trains, 1);

    // A second file is not dropped silently.
    const Started two = runOn({dat, zqt});
    EXPECT_EQ(two.title, QStringLiteral("ZqTrainDataｴﾃﾞｨﾀ - TrainData.dat - "));
    EXPECT_EQ(two.message,
              QStringLiteral("一度に開けるファイルは1つです。「TrainData.dat」だけを開きました。"));
    const Started neither = runOn({missingPath, zqt});
    EXPECT_EQ(neither.message,
              QStringLiteral("一度に開けるファイルは1つです。ほかのファイルは開きませんでした。"));
}

// A name that is not UTF-8 (code page 932 here) given on the command line: the file of exactly
// those bytes is opened, and the title and the messages show the name readably.
TEST(StartFile, ANameThatIsNotUtf8IsOpenedByItsBytes) {
    QTemporaryDir folder;
    const QByteArray folderBytes = QFile::encodeName(folder.path()) + '/';
    const zq::test::RemovedByBytes cleanup{folderBytes};
    const QByteArray datBytes = folderBytes + "\x93\xFA\x96\x7B.dat";
    auto trains = std::make_unique<zq::TrainList>();
    trains->appendNew();
    trains->appendNew();
    ASSERT_EQ(zq::saveTrainDataFile(zq::fileNameFromBytes(datBytes), *trains), zq::FileStatus::Ok);

    // What main() does with its arguments, Qt's options among them.
    const zq::StartArguments start =
        read({"ZqTrain", "-style", "fusion", datBytes.toStdString(), "-reverse"});
    ASSERT_EQ(start.files.size(), 1);
    EXPECT_EQ(zq::fileNameBytes(start.files.front()), datBytes);
    const Started loaded = runOn(start.files);
    EXPECT_EQ(loaded.message, QString());
    EXPECT_EQ(loaded.title, QStringLiteral("ZqTrainDataｴﾃﾞｨﾀ - \\x93\\xfa\\x96{.dat - "));
    EXPECT_EQ(loaded.trains, 2);

    const zq::StartArguments missing =
        read({"ZqTrain", (folderBytes + "\x81\x40.dat").toStdString()});
    EXPECT_EQ(runOn(missing.files).message, QStringLiteral("ファイルオープンエラー\n") +
                                                QString::fromUtf8(folderBytes) +
                                                QStringLiteral("\\x81@.dat"));
}

// An operation that runs out of memory is reported in the real message box; the editor stays
// open with its document.
TEST(EditorApp, AnAllocationFailureIsReportedAndTheEditorGoesOn) {
    auto& app = *static_cast<zq::EditorApp*>(QCoreApplication::instance());
    QString message;
    QString titleAfter;
    bool thrown = false;
    auto* poll = new QTimer(&app);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [&, poll] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->isVisible()) {
            message = box->text();
            QTest::keyClick(box, Qt::Key_Return);
            return;
        }
        zq::EditorDialog* editor = shownEditor();
        if (modal || !editor)
            return;
        if (!thrown) {
            thrown = true;
            QTimer::singleShot(0, editor, [] { throw std::bad_alloc(); });
            return;
        }
        if (message.isEmpty())
            return;
        poll->stop();
        poll->deleteLater();
        titleAfter = editor->windowTitle();
        editor->reject();
    });
    QTimer::singleShot(0, poll, [poll] { poll->start(); });
    app.run();
    EXPECT_EQ(message, QStringLiteral("メモリが足りないため、この操作を続けられませんでした。"));
    EXPECT_EQ(titleAfter, QStringLiteral("ZqTrainDataｴﾃﾞｨﾀ - 新規 - "));
}

} // namespace
