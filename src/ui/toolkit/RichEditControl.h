#pragma once

#include <QPlainTextEdit>

namespace zq::ui {

// The multi-line description edit: plain text, Return inserts a line break, lines scroll
// sideways instead of wrapping, no scroll bars. Tab moves on to the next control, so keyboard
// users can leave it. Characters without a code-page-932 form are left out when typed, pasted
// or committed by an input method, with a hint next to the caret naming the character.
class RichEditControl : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit RichEditControl(QWidget* parent);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    // `text` without its characters that have no code-page-932 form; shows the hint if any.
    QString representablePart(const QString& text);
};

} // namespace zq::ui
