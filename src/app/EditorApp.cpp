#include "EditorApp.h"

#include "AboutDialog.h"
#include "AppIcon.h"
#include "EditorDialog.h"
#include "FontSubstitutions.h"
#include "Version.h"

#include <QSettings>

namespace zq {

EditorApp::EditorApp(int& argc, char** argv) : QApplication(argc, argv) {
    for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, settingsFolder_.path());
    installFontSubstitutions();
    setWindowIcon(appIcon());
    // Lets a Wayland compositor find the installed .desktop file and its icon.
    setDesktopFileName(QString::fromUtf8(version::kDesktopId));
}

int EditorApp::run() {
    // The toolkit needs no switch for embedded controls or a 3-D look, so start-up begins with
    // the window itself.
    EditorDialog editor;
    editor.setWindowIcon(appIcon());
    editor.setAboutHandler([&editor] {
        AboutDialog about(&editor);
        about.exec();
    });
    editor.exec();
    return 0;
}

} // namespace zq
