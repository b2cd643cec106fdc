#include "CollectionActions.h"

#include "EditorDialog.h"
#include "EditorTemplate.h"
#include "UiStrings.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QShortcut>

namespace zq::ui {

using namespace res::editor;

namespace {

bool isDocumentUndoKey(const QKeyEvent& key) {
    return key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo) ||
           key.keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y) ||
           key.keyCombination() == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z);
}

} // namespace

CollectionActions::CollectionActions(EditorDialog& dialog)
    : QObject(&dialog), dialog_(dialog), list_(dialog.controlAs<QListWidget>(kTrainList)) {
    EditorSession& session = dialog_.session();
    addFromFiles_ =
        listAction(res::kAddFromFilesItem, QKeySequence(Qt::Key_Insert), Qt::WidgetShortcut);
    delete_ = listAction(res::kDeleteItem, QKeySequence(Qt::Key_Delete), Qt::WidgetShortcut);
    moveUp_ = listAction(res::kMoveUpItem, QKeySequence(Qt::ALT | Qt::Key_Up), Qt::WindowShortcut);
    moveDown_ =
        listAction(res::kMoveDownItem, QKeySequence(Qt::ALT | Qt::Key_Down), Qt::WindowShortcut);
    connect(addFromFiles_, &QAction::triggered, this, [&session] { session.addTrainsFromFiles(); });
    connect(delete_, &QAction::triggered, this,
            [this, &session] { session.deleteTrain(dialog_.trainListBox().selectedLine()); });
    connect(moveUp_, &QAction::triggered, this,
            [this, &session] { session.moveTrain(dialog_.trainListBox().selectedLine(), -1); });
    connect(moveDown_, &QAction::triggered, this,
            [this, &session] { session.moveTrain(dialog_.trainListBox().selectedLine(), +1); });
    list_->setContextMenuPolicy(Qt::ActionsContextMenu);
    addUndoToWindowMenu();
    addFindKeys();
    takeEditKeys();
    connect(qApp, &QApplication::focusChanged, this, [this, &session](QWidget* old, QWidget*) {
        if (old && dialog_.isAncestorOf(old))
            session.endTyping();
    });
}

QAction* CollectionActions::listAction(const char* text, QKeySequence key,
                                       Qt::ShortcutContext context) {
    auto* action = new QAction(QString::fromUtf8(text), list_);
    action->setShortcut(key);
    action->setShortcutContext(context);
    list_->addAction(action);
    return action;
}

// Undo and redo lead the window menu, before the commands already there.
void CollectionActions::addUndoToWindowMenu() {
    undo_ = new QAction(QString::fromUtf8(res::kUndoItem), &dialog_);
    undo_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redo_ = new QAction(QString::fromUtf8(res::kRedoItem), &dialog_);
    redo_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    auto* separator = new QAction(&dialog_);
    separator->setSeparator(true);
    EditorSession& session = dialog_.session();
    connect(undo_, &QAction::triggered, this, [&session] { session.undo(); });
    connect(redo_, &QAction::triggered, this, [&session] { session.redo(); });
    const QList<QAction*> existing = dialog_.actions();
    QAction* before = existing.isEmpty() ? nullptr : existing.constFirst();
    dialog_.insertActions(before, {undo_, redo_});
    if (before)
        dialog_.insertAction(before, separator);
}

void CollectionActions::addFindKeys() {
    EditorSession& session = dialog_.session();
    auto* find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), &dialog_);
    connect(find, &QShortcut::activated, this, [&session] { session.findCommand(); });
    auto* next = new QShortcut(QKeySequence(Qt::Key_F3), &dialog_);
    connect(next, &QShortcut::activated, this, [&session] { session.findNextCommand(); });
}

// The edits would take Ctrl+Z and Ctrl+Y for their own undo; they are let through to the
// window's shortcuts instead.
void CollectionActions::takeEditKeys() {
    for (QLineEdit* edit : dialog_.findChildren<QLineEdit*>())
        edit->installEventFilter(this);
    for (QPlainTextEdit* edit : dialog_.findChildren<QPlainTextEdit*>())
        edit->installEventFilter(this);
}

bool CollectionActions::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride &&
        isDocumentUndoKey(*static_cast<QKeyEvent*>(event)))
        return true; // not accepted: the window's shortcut runs
    return QObject::eventFilter(watched, event);
}

} // namespace zq::ui
