/*
 * Passes every user insertion (a key press, an input-method commit, a paste or a drop) first
 * through representablePart and then through fittingPart before QPlainTextEdit inserts it; texts
 * the program sets with setPlainText take neither path.
 */
#include "ui/toolkit/RichEditControl.h"

#include "ui/toolkit/Cp932Input.h"
#include "ui/toolkit/TypingHint.h"
#include "ui/toolkit/WindowMenu.h"

#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <algorithm>

namespace zq::ui {

RichEditControl::RichEditControl(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
}

QString RichEditControl::representablePart(const QString& text) {
    cp932input::Filtered filtered = cp932input::withoutUnrepresentable(text);
    if (!filtered.firstRefused.isEmpty())
        showTypingHint(this, cursorRect(), cannotUseHint(filtered.firstRefused));
    return std::move(filtered.kept);
}

QString RichEditControl::fittingPart(const QString& text) {
    if (byteLimit_ <= 0)
        return text;
    const QTextCursor cursor = textCursor();
    const QString replaced = cursor.selection().toPlainText(); // line breaks as "\n"
    // The selection is replaced, so its bytes count as room again: a limit of 10 and a text of 8
    // bytes with 2 of them selected give 10 - 8 + 2 = 4.
    const int room =
        byteLimit_ - cp932input::byteCount(toPlainText()) + cp932input::byteCount(replaced);
    QString kept = text;
    kept.replace(u'\r', u'\n');
    // The room is negative when a text the program set already exceeds the limit; clamped to 0,
    // nothing is kept.
    const qsizetype fitting = cp932input::fittingLength(kept, std::max(room, 0));
    if (fitting < kept.size())
        showTypingHint(this, cursorRect(), tooLongHint(byteLimit_));
    return kept.left(fitting);
}

void RichEditControl::keyPressEvent(QKeyEvent* event) {
    const bool lineBreak = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Return and Enter are measured as the stored "\n", whatever text the key event carries.
    const QString typed = lineBreak ? QStringLiteral("\n") : event->text();
    const bool printable = !typed.isEmpty() && (lineBreak || typed.front().isPrint());
    // Non-printable keys such as arrows and Backspace skip both filters; a refused key stops at
    // the first filter that changes it, so only one hint appears.
    if (printable && (representablePart(typed) != typed || fittingPart(typed) != typed)) {
        event->accept(); // swallowed: nothing is typed
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void RichEditControl::inputMethodEvent(QInputMethodEvent* event) {
    const QString kept = fittingPart(representablePart(event->commitString()));
    if (kept == event->commitString()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // Keep the preedit text the input method shows; commit what has a code-page-932 form.
    QInputMethodEvent fitted(event->preeditString(), event->attributes());
    // The replacement range is carried over, so the input method's changes around the caret still
    // apply to the committed part.
    fitted.setCommitString(kept, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&fitted);
    event->accept();
}

// Any data that has text is accepted; insertFromMimeData then inserts only its plain text, so
// formatted content arrives unformatted.
bool RichEditControl::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasText();
}

void RichEditControl::insertFromMimeData(const QMimeData* source) {
    if (source->hasText())
        insertPlainText(fittingPart(representablePart(source->text())));
}

void RichEditControl::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu(event->pos());
    appendWindowMenu(*menu, window());
    // popup returns at once, so the menu deletes itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

} // namespace zq::ui
