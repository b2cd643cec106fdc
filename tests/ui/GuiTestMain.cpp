// The main of the window tests: Qt's offscreen platform unless another is asked for, one
// QApplication for all cases, and the widget style the program chooses at start-up.
#include "ui/toolkit/ClassicStyle.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    zq::ui::useClassicStyle();
    return RUN_ALL_TESTS();
}
