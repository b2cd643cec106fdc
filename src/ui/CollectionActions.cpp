/*
 * Wires up the editor window's commands that have no button of their own: the train list's four
 * actions with keys that work only in the list, undo and redo with window-wide shortcuts and a
 * context menu, the find keys, and an event filter on the window and its edits. Every action and
 * find key checks the shown values before its command runs. The constructor's order matters: undo_
 * and redo_ must exist before undoStateChanged first runs, and the document reports to this object
 * from addListener until the destructor removes it.
 */
#include "ui/CollectionActions.h"

#include "res/EditorTemplate.h"
#include "res/UiStrings.h"
#include "ui/EditorDialog.h"
#include "ui/toolkit/WindowMenu.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QShortcut>

namespace zq::ui {

using namespace res::editor;

namespace {

// Ctrl+Y and Ctrl+Shift+Z are also compared directly, because the platform's Redo sequence covers
// only some of them; these are the three keys the window's shortcuts bind.
bool isDocumentUndoKey(const QKeyEvent& key) {
    return key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo) ||
           key.keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y) ||
           key.keyCombination() == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z);
}

} // namespace

CollectionActions::CollectionActions(EditorDialog& dialog)
    : QObject(&dialog), dialog_(dialog), list_(dialog.controlAs<QListWidget>(kTrainList)) {
    EditorSession& session = dialog_.session();
    addFromFiles_ = listAction(res::kAddFromFilesItem, QKeySequence(Qt::Key_Insert));
    delete_ = listAction(res::kDeleteItem, QKeySequence(Qt::Key_Delete));
    moveUp_ = listAction(res::kMoveUpItem, QKeySequence(Qt::ALT | Qt::Key_Up));
    moveDown_ = listAction(res::kMoveDownItem, QKeySequence(Qt::ALT | Qt::Key_Down));
    // The session is captured by reference, and -1 and +1 are the directions of the move.
    onTriggered(addFromFiles_, [&session] { session.addTrainsFromFiles(); });
    onTriggered(delete_, [&session] { session.deleteTrain(); });
    onTriggered(moveUp_, [&session] { session.moveTrain(-1); });
    onTriggered(moveDown_, [&session] { session.moveTrain(+1); });
    // With ActionsContextMenu the list's right-click menu is exactly the actions added to it by
    // listAction.
    list_->setContextMenuPolicy(Qt::ActionsContextMenu);
    // This must come before the state below, which sets undo_ and redo_.
    addUndoToWindowMenu();
    addFindKeys();
    takeEditKeys();
    // Focus leaving any widget inside the window closes the document's current typing group, so
    // the next keystroke starts a new undo step.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget*) {
        if (old && dialog_.isAncestorOf(old))
            dialog_.document().endTyping();
    });
    TrainDocument& document = dialog_.document();
    // The actions start with the document's current state; from then on the listener keeps them in
    // step.
    undoStateChanged(document.canUndo(), document.canRedo());
    document.addListener(*this);
}

CollectionActions::~CollectionActions() {
    // Unregistered so the document never calls back into a destroyed object.
    dialog_.document().removeListener(*this);
}

void CollectionActions::undoStateChanged(bool canUndo, bool canRedo) {
    undo_->setEnabled(canUndo);
    redo_->setEnabled(canRedo);
}

template <typename Command> void CollectionActions::onTriggered(QAction* action, Command command) {
    // The command is copied into the connection; the check runs first, so the command acts on what
    // the controls were last checked to show.
    connect(action, &QAction::triggered, this, [this, command] {
        dialog_.checkShownValues();
        command();
    });
}

// The list's own keys: they act only while the list has the focus.
QAction* CollectionActions::listAction(const char* text, QKeySequence key) {
    // Parented to the list, the action lives as long as the list does; WidgetShortcut confines its
    // key to the list's focus.
    auto* action = new QAction(QString::fromUtf8(text), list_);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetShortcut);
    list_->addAction(action);
    return action;
}

// Undo and redo follow the window menu in the window's context menu; their keys work wherever
// the focus is.
void CollectionActions::addUndoToWindowMenu() {
    TrainDocument& document = dialog_.document();
    undo_ = new QAction(QString::fromUtf8(res::kUndoItem), this);
    redo_ = new QAction(QString::fromUtf8(res::kRedoItem), this);
    onTriggered(undo_, [&document] { document.undo(); });
    onTriggered(redo_, [&document] { document.redo(); });
    // Each QShortcut belongs to the window, so its key works wherever the focus is, and it
    // triggers the action, so the command still passes the check in onTriggered.
    const auto key = [this](QKeySequence sequence, QAction* action) {
        auto* shortcut = new QShortcut(sequence, &dialog_);
        connect(shortcut, &QShortcut::activated, action, &QAction::trigger);
    };
    key(QKeySequence(Qt::CTRL | Qt::Key_Z), undo_);
    key(QKeySequence(Qt::CTRL | Qt::Key_Y), redo_);
    key(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), redo_);
    undo_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z)); // shown in the menu
    redo_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    // The window's filter catches its ContextMenu events for popupWindowMenu.
    dialog_.installEventFilter(this);
}

void CollectionActions::popupWindowMenu(const QPoint& globalPos) {
    // A fresh menu for each popup; WA_DeleteOnClose frees it once it closes.
    auto* menu = new QMenu(&dialog_);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    appendWindowMenu(*menu, &dialog_); // its leading separator collapses at the top
    menu->addSeparator();
    menu->addActions({undo_, redo_});
    menu->popup(globalPos);
}

void CollectionActions::addFindKeys() {
    EditorSession& session = dialog_.session();
    auto* find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), &dialog_);
    connect(find, &QShortcut::activated, this, [this, &session] {
        dialog_.checkShownValues();
        session.findCommand();
    });
    auto* next = new QShortcut(QKeySequence(Qt::Key_F3), &dialog_);
    connect(next, &QShortcut::activated, this, [this, &session] {
        dialog_.checkShownValues();
        session.findNextCommand();
    });
}

// The edits would take Ctrl+Z and Ctrl+Y for their own undo; they are let through to the
// window's shortcuts instead.
void CollectionActions::takeEditKeys() {
    // Only the edits that exist when this runs are filtered.
    for (QLineEdit* edit : dialog_.findChildren<QLineEdit*>())
        edit->installEventFilter(this);
    for (QPlainTextEdit* edit : dialog_.findChildren<QPlainTextEdit*>())
        edit->installEventFilter(this);
}

bool CollectionActions::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &dialog_ && event->type() == QEvent::ContextMenu) {
        popupWindowMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    // This applies to the window as well as to the edits.
    if (event->type() == QEvent::ShortcutOverride &&
        isDocumentUndoKey(*static_cast<QKeyEvent*>(event)))
        return true; // not accepted: the window's shortcut runs
    return QObject::eventFilter(watched, event);
}

} // namespace zq::ui
