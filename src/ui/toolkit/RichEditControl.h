#pragma once

#include <QPlainTextEdit>

namespace zq::ui {

// The multi-line description edit: plain text, Return inserts a line break, lines scroll
// sideways instead of wrapping, no scroll bars. Tab moves on to the next control, so keyboard
// users can leave it. Text without a code-page-932 form is refused when typed, pasted or
// committed by an input method.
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
};

} // namespace zq::ui
