#pragma once

#include <QPlainTextEdit>

namespace zq::ui {

// The multi-line description edit: plain text, Return inserts a line break, lines scroll
// sideways instead of wrapping, no scroll bars. Tab moves on to the next control, so keyboard
// users can leave it. Characters without a code-page-932 form are left out when typed, pasted
// or committed by an input method, with a hint next to the caret naming the character. With a
// byte limit, what is typed, pasted or committed is cut to the room left, at a character (a line
// break counts as one byte, as it is stored); texts the program sets are never cut.
class RichEditControl : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit RichEditControl(QWidget* parent);

    // 0: no limit. Code-page-932 bytes.
    void setByteLimit(int bytes) { byteLimit_ = bytes; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    // `text` without its characters that have no code-page-932 form; shows the hint if any.
    QString representablePart(const QString& text);
    // `text` cut to the room the byte limit leaves when it replaces the selection; shows the
    // hint if it was cut.
    QString fittingPart(const QString& text);

    int byteLimit_ = 0;
};

} // namespace zq::ui
