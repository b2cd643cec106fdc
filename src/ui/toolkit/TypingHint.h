#pragma once

#include <QString>

class QWidget;
class QRect;

namespace zq::ui {

// The sign the platform's edits give when they refuse a key stroke: a short balloon next to the
// caret (`caret`, in `edit`'s coordinates) saying what cannot be typed there.
void showTypingHint(QWidget* edit, const QRect& caret, const QString& text);

// The hint's text for a character without a code-page-932 form.
QString cannotUseHint(const QString& character);
// The hint's text for a non-digit typed into a digits-only edit.
QString digitsOnlyHint();
// The hint's text for what was cut at a byte limit of `bytes`.
QString tooLongHint(int bytes);

} // namespace zq::ui
