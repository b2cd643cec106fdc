#include "app/EditorApp.h"

#include "Fixtures.h"
#include "app/AboutDialog.h"
#include "res/EditorTemplate.h"
#include "res/Version.h"
#include "res/icons/AppIcon.h"
#include "ui/EditorDialog.h"
#include "ui/toolkit/ClassicStyle.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

zq::EditorApp& app() {
    return *static_cast<zq::EditorApp*>(QCoreApplication::instance());
}

// No question or file dialog is expected in these tests.
class NoPrompts : public zq::Prompts {
  public:
    zq::Answer askYesNoCancel(const QString& caption, const QString&) override {
        ADD_FAILURE() << "unexpected question: " << caption.toStdString();
        return zq::Answer::Cancel;
    }
    void showMessage(const QString& text) override {
        ADD_FAILURE() << "unexpected message: " << text.toStdString();
    }
    std::optional<zq::ChosenFile> chooseFile(const zq::FileDialogRequest&) override {
        ADD_FAILURE() << "unexpected file dialog";
        return std::nullopt;
    }
};

// Once the event loop runs, hands the editor window that start-up has shown to `act`.
void whenEditorShown(std::function<void(zq::EditorDialog*)> act) {
    QTimer::singleShot(0, [act = std::move(act)] {
        zq::EditorDialog* shown = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* editor = qobject_cast<zq::EditorDialog*>(w); editor && editor->isVisible())
                shown = editor;
        ASSERT_NE(shown, nullptr);
        act(shown);
    });
}

// Once the modal loop runs, hands the top modal window to `act`.
void whenModal(std::function<void(QWidget*)> act) {
    QTimer::singleShot(0, [act = std::move(act)] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        act(modal);
    });
}

using Close = std::function<void(QDialog&)>;
struct WayToClose {
    const char* name;
    Close close;
};

const WayToClose kCloseEditor[] = {
    {"OK",
     [](QDialog& d) { QTest::mouseClick(d.findChild<QPushButton*>("ctl_1"), Qt::LeftButton); }},
    {"Escape", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
    {"close box", [](QDialog& d) { d.close(); }},
};

TEST(EditorApp, RunReturnsOnceTheEditorHasClosed) {
    for (const WayToClose& way : kCloseEditor) {
        SCOPED_TRACE(way.name);
        bool closed = false;
        whenEditorShown([&](zq::EditorDialog* editor) {
            EXPECT_EQ(editor->parentWidget(), nullptr);
            way.close(*editor);
            closed = !editor->isVisible();
        });
        EXPECT_EQ(app().run(), 0);
        EXPECT_TRUE(closed);
        EXPECT_EQ(QApplication::topLevelWidgets().count(), 0);
    }
}

TEST(EditorApp, TheEditorCarriesBothSizesOfTheIcon) {
    QList<QSize> sizes;
    whenEditorShown([&](zq::EditorDialog* editor) {
        sizes = editor->windowIcon().availableSizes();
        editor->reject();
    });
    app().run();
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
}

// The window icon is built from art compiled into the program; the PNG files installed for the
// desktop come from the same art, and must show the same pixels.
TEST(EditorApp, TheWindowIconHasThePixelsOfTheInstalledPngFiles) {
    for (int size : {16, 32}) {
        SCOPED_TRACE(size);
        const QImage png = QImage(QStringLiteral(":/icons/zqtrain-%1.png").arg(size))
                               .convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(png.size(), QSize(size, size));
        const QImage shown =
            zq::appIcon().pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(shown, png);
    }
}

// The editor is the application's main window: a normal top-level window with its own taskbar
// entry and a minimize box, not a dialog and not modal for the window manager.
TEST(EditorApp, TheEditorIsANormalTopLevelWindow) {
    whenEditorShown([&](zq::EditorDialog* editor) {
        EXPECT_EQ(editor->windowType(), Qt::Window);
        EXPECT_TRUE(editor->windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(editor->windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(editor->windowModality(), Qt::NonModal);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(editor->windowHandle()->transientParent(), nullptr);
        editor->reject();
    });
    EXPECT_EQ(app().run(), 0);
}

TEST(EditorApp, TheWindowsUseTheClassicStyleUnlessTheUserNamesOne) {
    if (qEnvironmentVariableIsSet("QT_STYLE_OVERRIDE"))
        GTEST_SKIP() << "QT_STYLE_OVERRIDE names a style";
    auto* style = qobject_cast<zq::ui::ClassicStyle*>(QApplication::style());
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->baseStyle()->name(), QStringLiteral("windows"));
}

TEST(EditorApp, TheWindowMenuOpensTheAboutBoxOverTheEditor) {
    const WayToClose closeAbout[] = {
        {"OK",
         [](QDialog& d) { QTest::mouseClick(d.findChild<QPushButton*>("ctl_1"), Qt::LeftButton); }},
        {"Escape", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"close box", [](QDialog& d) { d.close(); }},
    };
    for (const WayToClose& way : closeAbout) {
        SCOPED_TRACE(way.name);
        NoPrompts prompts;
        zq::EditorDialog editor(prompts);
        zq::EditorApp::prepareEditor(editor);
        editor.show();
        // An edit makes the document dirty; the About box must leave that as it is.
        editor.setControlText(zq::res::editor::kSpeed, QStringLiteral("123"));
        ASSERT_TRUE(editor.document().dirty());
        const QString title = editor.windowTitle();
        ASSERT_TRUE(title.endsWith(QStringLiteral(" *")));

        EXPECT_EQ(editor.aboutAction()->text(), QStringLiteral("ZqTrain のﾊﾞｰｼﾞｮﾝ情報(&A)..."));
        bool sawAbout = false;
        whenModal([&](QWidget* modal) {
            auto* about = qobject_cast<zq::AboutDialog*>(modal);
            ASSERT_NE(about, nullptr);
            sawAbout = true;
            EXPECT_EQ(about->parentWidget(), &editor);
            EXPECT_TRUE(about->isModal());
            way.close(*about);
        });
        editor.aboutAction()->trigger();
        EXPECT_TRUE(sawAbout);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(editor.document().dirty());
        EXPECT_EQ(editor.windowTitle(), title);
        EXPECT_EQ(editor.controlText(zq::res::editor::kSpeed), QStringLiteral("123"));
        editor.document().markSaved();
    }
}

// The message boxes' caption: the executable's file name, whatever the file is called.
TEST(EditorApp, TheApplicationIsNamedAfterTheExecutable) {
    EXPECT_EQ(QCoreApplication::applicationName(),
              QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("app_tests"));
}

TEST(EditorApp, UserSettingsGoToAFolderOutsideTheHome) {
    // Qt's file dialog keeps its folder history in the user's settings; the program keeps none.
    const QString file = QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName();
    EXPECT_FALSE(file.startsWith(QDir::homePath())) << file.toStdString();
    EXPECT_FALSE(file.startsWith(qEnvironmentVariable("XDG_CONFIG_HOME", "~")))
        << file.toStdString();
}

// The real program, started with arguments that Qt would act on: were they passed on, the
// unknown platform would end it at once. It keeps running with its window open, and writes
// nothing into the home folder; killed, it leaves nothing in the temporary folder either.
TEST(EditorApp, TheProgramIgnoresItsArgumentsAndWritesNoSettings) {
    QTemporaryDir home;
    QTemporaryDir temp;
    QTemporaryDir runtime; // Qt makes one in the temporary folder when none is given
    QTemporaryDir cache;   // caches (fontconfig's, should the system one be stale) are no settings
    QProcess editor;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), cache.path());
    env.insert(QStringLiteral("TMPDIR"), temp.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    editor.setProcessEnvironment(env);
    editor.start(QStringLiteral(ZQ_EDITOR_PATH),
                 {QStringLiteral("-platform"), QStringLiteral("no-such-platform"),
                  QStringLiteral("-reverse"), QStringLiteral("TrainData.dat")});
    ASSERT_TRUE(editor.waitForStarted());
    EXPECT_FALSE(editor.waitForFinished(3000)) << editor.readAllStandardError().toStdString();
    editor.kill();
    editor.waitForFinished();
    for (const QTemporaryDir* folder : {&home, &temp})
        EXPECT_TRUE(
            QDir(folder->path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            << folder->path().toStdString();
}

// Whether a file of `folder` named `name` (bytes) is opened within `ms`, seen by inotify.
bool seenOpened(int watch, const QByteArray& name, int ms) {
    QElapsedTimer waited;
    waited.start();
    alignas(inotify_event) char buffer[4096];
    while (waited.elapsed() < ms) {
        const ssize_t n = ::read(watch, buffer, sizeof buffer);
        for (ssize_t at = 0; n > 0 && at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0 && QByteArray(event->name) == name)
                return true;
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
        if (n <= 0)
            QThread::msleep(20);
    }
    return false;
}

// The real program given a name that is not UTF-8 (code page 932) on its command line opens the
// file of exactly those bytes.
TEST(EditorApp, TheProgramOpensANameThatIsNotUtf8ByItsBytes) {
    QTemporaryDir folder;
    const QByteArray folderBytes = QFile::encodeName(folder.path());
    const QByteArray name = "\x93\xFA\x96\x7B.dat";
    const zq::test::RemovedByBytes cleanup{folderBytes};
    const int file =
        ::open((folderBytes + '/' + name).constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    ASSERT_GE(file, 0);
    ::close(file);
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, folderBytes.constData(), IN_OPEN), 0);
    QProcess editor;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    editor.setProcessEnvironment(env);
    // QProcess hands its arguments over as UTF-16: the name's bytes are made by the shell.
    editor.start(QStringLiteral("/bin/sh"),
                 {QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$(printf \"$1\")\""),
                  QStringLiteral(ZQ_EDITOR_PATH),
                  QFile::decodeName(folderBytes) + QStringLiteral("/\\223\\372\\226{.dat")});
    ASSERT_TRUE(editor.waitForStarted());
    EXPECT_TRUE(seenOpened(watch, name, 10000)) << "the editor never opened the file";
    ::close(watch);
    editor.kill();
    editor.waitForFinished();
}

// --help and --version answer on standard output and end, without a window (no display is
// needed); Qt's options given alone open no file and show no message.
TEST(EditorApp, HelpAndVersionPrintAndEnd) {
    for (const char* option : {"--help", "--version"}) {
        SCOPED_TRACE(option);
        QProcess editor;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
        editor.setProcessEnvironment(env);
        editor.start(QStringLiteral(ZQ_EDITOR_PATH), {QString::fromUtf8(option)});
        ASSERT_TRUE(editor.waitForFinished(10000));
        EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(editor.exitCode(), 0);
        const QString out = QString::fromUtf8(editor.readAllStandardOutput());
        EXPECT_TRUE(out.contains(std::string(option) == "--help"
                                     ? QStringLiteral("使い方")
                                     : QString::fromUtf8(zq::version::kFileVersion)))
            << out.toStdString();
        EXPECT_TRUE(editor.readAllStandardError().isEmpty());
    }
}

} // namespace
