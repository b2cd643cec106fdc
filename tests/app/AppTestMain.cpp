// GoogleTest main for the application shell tests. The QApplication is the program's own
// EditorApp, so the tests run in the environment start-up makes (fonts, icon, settings).
#include "app/EditorApp.h"
#include "app/ProgramName.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    zq::ProgramName qtArguments(argc, argv);
    zq::EditorApp app(qtArguments.argc(), qtArguments.argv());
    return RUN_ALL_TESTS();
}
