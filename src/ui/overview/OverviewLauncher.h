#pragma once

#include "session/OverviewCommands.h"

#include <QObject>
#include <memory>

class QAction;
class QWidget;

namespace zq {
class EditorDialog;
}

namespace zq::ui {

class OverviewWindow;

// What the main window gains beside the design's commands: the overview of trains, opened by
// "一覧表示..." in the train list's context menu and by Ctrl+L anywhere in the editor (made on
// first use, then shown and raised again), and dragging a line of the train list to another
// place, one undo step like every move. Owned by the main window and destroyed before its
// document, which the overview listens to.
class OverviewLauncher : public QObject {
    Q_OBJECT
  public:
    OverviewLauncher(EditorDialog& dialog, Prompts& prompts);
    ~OverviewLauncher() override;

    QAction* openAction() const { return open_; }
    OverviewCommands& commands() { return commands_; }
    // The window, none before it was first opened.
    OverviewWindow* window() const { return window_.get(); }
    void open();

  private:
    void addKeys(QWidget& window);

    EditorDialog& dialog_;
    Prompts& prompts_;
    OverviewCommands commands_;
    QAction* open_ = nullptr;
    std::unique_ptr<OverviewWindow> window_;
};

} // namespace zq::ui
