// The yardstick for start-up: a minimal Qt dialog (a label and an OK button) started the same
// way as the editor and ended once shown.
#include "CloseWhenShown.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

int main(int argc, char** argv) {
    int qtArgc = argc > 0 ? 1 : 0; // the program name alone, as the editor passes it
    QApplication app(qtArgc, argv);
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
