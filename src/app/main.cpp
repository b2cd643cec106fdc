#include "app/EditorApp.h"
#include "app/ProgramName.h"
#include "app/StartFile.h"

// Qt's application object needs the arguments, so it lives here rather than as a global.
int main(int argc, char** argv) {
    zq::ProgramName qtArguments(argc, argv);
    zq::EditorApp app(qtArguments.argc(), qtArguments.argv());
    app.setStartFile(zq::startFileArgument(argc, argv));
    return app.run();
}
