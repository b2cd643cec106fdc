#pragma once

#include "res/DialogTemplate.h"

#include <QLineEdit>

namespace zq::ui {

// A single-line edit with the template's behaviours: read-only, digits only, centred or
// right-aligned text, and a typing limit counted in code-page-932 bytes. What the user types or
// pastes is fitted to these (fitChange); texts the program sets are never refused.
class EditControl : public QLineEdit {
    Q_OBJECT
  public:
    EditControl(std::uint32_t flags, QWidget* parent);

    // The program's write: never refused, never cut. Hides QLineEdit::setText so that every
    // write through this class passes here.
    void setText(const QString& text);

    // 0: no limit. Applies to what the user types from now on; the current text stays.
    void setByteLimit(int bytes) { byteLimit_ = bytes; }

    // Fits a change the user made (typed, pasted, committed by an input method) from the last
    // accepted text to `proposed`, as the platform's edit does: characters without a
    // code-page-932 form and, in a digits-only edit, non-digits are left out, with a hint next
    // to the caret naming what cannot be used; what is inserted is cut to the byte limit
    // without splitting a two-byte character. An over-long text that the program set may be
    // shortened but not lengthened. `proposed` and `cursor` become the fitted text and caret;
    // false, and the text stays as it was, when nothing of what was inserted is left.
    bool fitChange(QString& proposed, int& cursor);

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    int byteLimit_ = 0;
    bool digitsOnly_ = false;
    QString accepted_; // the text as it stood after the last change
    bool programWrite_ = false;
};

} // namespace zq::ui
