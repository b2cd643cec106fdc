#include "EditorApp.h"
#include "ProgramName.h"

int main(int argc, char** argv) {
    zq::ProgramName qtArguments(argc, argv);
    zq::EditorApp app(qtArguments.argc(), qtArguments.argv());
    return app.run();
}
