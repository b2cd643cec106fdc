#pragma once

#include "DialogTemplate.h"

#include <QLineEdit>

namespace zq::ui {

// A single-line edit with the template's behaviours: read-only, digits only, centred or
// right-aligned text, and a typing limit counted in code-page-932 bytes. Whatever the user
// types or pastes must have a code-page-932 form; texts the program sets are never refused.
class EditControl : public QLineEdit {
    Q_OBJECT
  public:
    EditControl(std::uint32_t flags, QWidget* parent);

    // The program's write: never refused, never cut. Hides QLineEdit::setText so that every
    // write through this class passes here.
    void setText(const QString& text);

    // 0: no limit. Applies to what the user types from now on; the current text stays.
    void setByteLimit(int bytes) { byteLimit_ = bytes; }

    // Whether the user may change the text from the last accepted one to `proposed`: no new
    // character without a code-page-932 form, no growth past the byte limit, no new non-digit
    // in a digits-only edit. A change that shrinks an over-long text is allowed.
    bool acceptsChange(QStringView proposed) const;

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    int byteLimit_ = 0;
    bool digitsOnly_ = false;
    QString accepted_; // the text as it stood after the last change
    bool programWrite_ = false;
};

} // namespace zq::ui
