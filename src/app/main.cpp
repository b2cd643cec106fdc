#include "app/EditorApp.h"
#include "app/ProgramName.h"
#include "app/StartFile.h"

#include <QFileInfo>
#include <cstdio>

// Qt's application object needs the arguments, so it lives here rather than as a global.
int main(int argc, char** argv) {
    const zq::StartArguments start = zq::readStartArguments(argc, argv);
    if (start.action != zq::StartArguments::Action::Edit) {
        // Answered without a window, so that it works where there is no display.
        const QString name = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
        const QString text = start.action == zq::StartArguments::Action::Help ? zq::helpText(name)
                                                                              : zq::versionText();
        std::fputs(text.toLocal8Bit().constData(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    zq::ProgramName qtArguments(argc, argv);
    zq::EditorApp app(qtArguments.argc(), qtArguments.argv());
    app.setStartFiles(start.files);
    return app.run();
}
