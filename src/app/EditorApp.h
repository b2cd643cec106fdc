#pragma once

#include <QApplication>

namespace zq {

class EditorDialog;

// The application object. It shows the editor window, the application's main window, and the
// program ends when that window closes.
//
// The application name is left at Qt's default, the executable's file name (QCoreApplication::
// applicationName() is taken from argv[0] without its folder): the application's message boxes
// carry it as their caption, so a renamed executable shows its new name there.
class EditorApp : public QApplication {
    Q_OBJECT
  public:
    // `argc`/`argv` must outlive the object (Qt keeps references to them); main() passes the
    // program name alone (ProgramName).
    EditorApp(int& argc, char** argv);

    // Start-up: builds the editor window without a parent, shows it, runs the event loop and
    // returns when the window has closed. Its result is not used; the program's exit status is 0.
    int run();
    // A file to open once the editor window is up, as the load or import command would.
    void setStartFile(const QString& path) {
        startFiles_ = path.isEmpty() ? QStringList() : QStringList{path};
    }
    // Files from the command line: the first is opened, and more than one is said.
    void setStartFiles(const QStringList& paths) { startFiles_ = paths; }

    // What start-up adds to the editor window: the About box behind its window-menu command.
    static void prepareEditor(EditorDialog& editor);

    // An allocation failure in any event is reported in the editor window and ends only that
    // event's work, never the program.
    bool notify(QObject* receiver, QEvent* event) override;

  private:
    QStringList startFiles_;
    EditorDialog* editor_ = nullptr; // while run() shows it
    bool reportingOutOfMemory_ = false;
};

} // namespace zq
