#pragma once

#include <QObject>

class QAction;
class QListWidget;

namespace zq {

class EditorDialog;

namespace ui {

// The commands beside the window's buttons, reachable by the mouse and the keyboard without a
// control of their own: the train list's context menu (add from files, delete, move up, move
// down) with Insert and Delete on the list; undo and redo in the window's context menu, after
// the window menu; and
// keys that work wherever the focus is (Alt+Up, Alt+Down, Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z,
// Ctrl+F, F3). Inside an edit, Ctrl+Z and Ctrl+Y are the document's undo and redo: the edit's
// own would take back its text but not what was stored. Turning to another control ends the
// typing that one undo step groups.
class CollectionActions : public QObject {
    Q_OBJECT
  public:
    explicit CollectionActions(EditorDialog& dialog);

    QAction* addFromFiles() const { return addFromFiles_; }
    QAction* deleteTrain() const { return delete_; }
    QAction* moveUp() const { return moveUp_; }
    QAction* moveDown() const { return moveDown_; }
    QAction* undo() const { return undo_; }
    QAction* redo() const { return redo_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QAction* listAction(const char* text, QKeySequence key, Qt::ShortcutContext context);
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
