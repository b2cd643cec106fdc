#pragma once

#include "session/DocumentListener.h"

#include <QObject>

class QAction;
class QListWidget;

namespace zq {

class EditorDialog;

namespace ui {

// The commands beside the window's buttons, reachable by the mouse and the keyboard without a
// control of their own: the train list's context menu (add from files, delete, move up, move
// down) with Insert, Delete, Alt+Up and Alt+Down while the list has the focus (elsewhere those
// keys keep their platform meaning: Alt+Down opens a drop-down list); undo and redo in the
// window's context menu, after the window menu, greyed while the document has nothing to take
// back or do again; and keys that work wherever the focus is (Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z,
// Ctrl+F, F3). Inside an edit, Ctrl+Z and Ctrl+Y are the document's undo and redo: the edit's
// own would take back its text but not what was stored. Turning to another control ends the
// typing that one undo step groups. Each command checks the shown values once first.
class CollectionActions : public QObject, public DocumentListener {
    Q_OBJECT
  public:
    explicit CollectionActions(EditorDialog& dialog);
    ~CollectionActions() override;

    void undoStateChanged(bool canUndo, bool canRedo) override;

    QAction* addFromFiles() const { return addFromFiles_; }
    QAction* deleteTrain() const { return delete_; }
    QAction* moveUp() const { return moveUp_; }
    QAction* moveDown() const { return moveDown_; }
    QAction* undo() const { return undo_; }
    QAction* redo() const { return redo_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QAction* listAction(const char* text, QKeySequence key);
    // Runs a command of the window after the one check of the shown values.
    template <typename Command> void onTriggered(QAction* action, Command command);
    void addUndoToWindowMenu();
    // The window's context menu: the window menu, then undo and redo.
    void popupWindowMenu(const QPoint& globalPos);
    void addFindKeys();
    void takeEditKeys();

    EditorDialog& dialog_;
    QListWidget* list_;
    QAction* addFromFiles_ = nullptr;
    QAction* delete_ = nullptr;
    QAction* moveUp_ = nullptr;
    QAction* moveDown_ = nullptr;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
};

} // namespace ui
} // namespace zq
