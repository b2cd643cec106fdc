// GoogleTest main for the application shell tests: one QApplication with the program's font
// substitutions, on the offscreen platform unless a display is asked for.
#include "FontSubstitutions.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    zq::installFontSubstitutions();
    return RUN_ALL_TESTS();
}
