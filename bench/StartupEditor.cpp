// The editor's start-up, as main() runs it, ended once the window has been shown.
#include "CloseWhenShown.h"
#include "app/EditorApp.h"
#include "app/ProgramName.h"

int main(int argc, char** argv) {
    zq::ProgramName qtArguments(argc, argv);
    zq::EditorApp app(qtArguments.argc(), qtArguments.argv());
    CloseWhenShown closer;
    app.installEventFilter(&closer);
    return app.run();
}
