#include "RichEditControl.h"

#include "Cp932Input.h"
#include "WindowMenu.h"

#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

namespace zq::ui {

namespace {
bool representable(const QString& text) {
    return cp932input::unrepresentableCount(text) == 0;
}
} // namespace

RichEditControl::RichEditControl(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
}

void RichEditControl::keyPressEvent(QKeyEvent* event) {
    if (!event->text().isEmpty() && !representable(event->text())) {
        event->accept(); // swallowed: nothing is typed
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void RichEditControl::inputMethodEvent(QInputMethodEvent* event) {
    if (representable(event->commitString())) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // Keep the preedit text the input method shows; drop the commit.
    QInputMethodEvent withoutCommit(event->preeditString(), event->attributes());
    QPlainTextEdit::inputMethodEvent(&withoutCommit);
    event->accept();
}

bool RichEditControl::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasText() && representable(source->text());
}

void RichEditControl::insertFromMimeData(const QMimeData* source) {
    if (canInsertFromMimeData(source))
        insertPlainText(source->text());
}

void RichEditControl::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu(event->pos());
    appendWindowMenu(*menu, window());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

} // namespace zq::ui
