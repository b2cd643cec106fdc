#include "app/EditorApp.h"

#include "app/AboutDialog.h"
#include "res/EditorTemplate.h"
#include "res/Version.h"
#include "res/icons/AppIcon.h"
#include "ui/EditorDialog.h"
#include "ui/SessionSettings.h"
#include "ui/toolkit/ClassicStyle.h"
#include "ui/toolkit/DialogFont.h"
#include "ui/toolkit/QtTranslations.h"

#include <QTimer>
#include <new>

namespace zq {

EditorApp::EditorApp(int& argc, char** argv) : QApplication(argc, argv) {
    ui::session_settings::start();
    ui::useClassicStyle();
    ui::installJapaneseQtTexts(*this);
    // Everything without a template font of its own (message boxes, file dialogs, menus) uses
    // the editor's: the texts are Japanese, and one font loads faster than two.
    setFont(ui::dialogFont(res::kEditorTemplate.fontFace, res::kEditorTemplate.fontPointSize));
    setWindowIcon(appIcon());
    // Lets a Wayland compositor find the installed .desktop file and its icon.
    setDesktopFileName(QString::fromUtf8(version::kDesktopId));
}

int EditorApp::run() {
    // The toolkit needs no switch for embedded controls or a 3-D look, so start-up begins with
    // the window itself.
    EditorDialog editor;
    prepareEditor(editor);
    // Not exec(): that would make the editor modal, a dialog for the window manager. It is the
    // main window, and the program ends when it closes.
    QObject::connect(&editor, &QDialog::finished, this, &QCoreApplication::quit);
    editor.show();
    if (!startFiles_.isEmpty()) // once the window is shown, over which a message would appear
        QTimer::singleShot(0, &editor,
                           [&editor, files = startFiles_] { editor.session().openFiles(files); });
    editor_ = &editor;
    exec();
    editor_ = nullptr;
    return 0;
}

bool EditorApp::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        // A failure while the message itself is up is not reported again.
        if (editor_ && !reportingOutOfMemory_) {
            reportingOutOfMemory_ = true;
            editor_->reportOutOfMemory();
            reportingOutOfMemory_ = false;
        }
        return false;
    }
}

void EditorApp::prepareEditor(EditorDialog& editor) {
    // Opens over the editor, which takes no input until the box is closed, and leaves the
    // document as it was.
    editor.setAboutHandler([&editor] {
        AboutDialog about(&editor);
        about.exec();
    });
}

} // namespace zq
