// The yardsticks for the editor's start-up, each ended once shown:
//   plain     a QApplication and a QDialog with a label and an OK button, Qt's default font;
//   template  the editor's own start-up (EditorApp: fonts, icon, settings) and a dialog of the
//             same toolkit with one Japanese label and an OK button in the editor's font.
// Usage: startup_minimal_dialog plain|template
#include "CloseWhenShown.h"
#include "app/EditorApp.h"
#include "app/ProgramName.h"
#include "ui/toolkit/TemplateDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>
#include <cstring>

namespace {

int runPlain(int& argc, char** argv) {
    QApplication app(argc, argv);
    CloseWhenShown closer;
    app.installEventFilter(&closer);
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("ZqTrain"), &dialog));
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    layout->addWidget(ok);
    dialog.exec();
    return 0;
}

using namespace zq::res;
constexpr std::array kControls{
    ControlRow{0, kNoId, ControlKind::Label, "列車数", 5, 5, 90, 8},
    ControlRow{1, 1, ControlKind::DefaultPushButton, "OK", 100, 5, 50, 14},
};
constexpr DialogTemplate kMinimal{1, "ZqTrainDataｴﾃﾞｨﾀ", 160, 30, "ＭＳ ゴシック", 9, kControls};

int runTemplate(int& argc, char** argv) {
    zq::EditorApp app(argc, argv);
    CloseWhenShown closer;
    app.installEventFilter(&closer);
    zq::ui::TemplateDialog dialog(kMinimal);
    dialog.exec();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const bool plain = argc > 1 && std::strcmp(argv[1], "plain") == 0;
    zq::ProgramName qtArguments(argc, argv); // the program name alone, as the editor passes it
    return plain ? runPlain(qtArguments.argc(), qtArguments.argv())
                 : runTemplate(qtArguments.argc(), qtArguments.argv());
}
