/*
 * Builds the texts of the balloons an edit shows when it refuses a key stroke, and shows each one
 * as a tooltip just below the caret that closes by itself after three seconds.
 */
#include "ui/toolkit/TypingHint.h"

#include "res/UiStrings.h"

#include <QRect>
#include <QToolTip>
#include <QWidget>

namespace zq::ui {

namespace {
constexpr int kShownMs = 3000;
}

void showTypingHint(QWidget* edit, const QRect& caret, const QString& text) {
    // Mapping the caret's bottom-left corner to the screen puts the balloon under the typed line
    // rather than over it.
    QToolTip::showText(edit->mapToGlobal(caret.bottomLeft()), text, edit, QRect(), kShownMs);
}

QString cannotUseHint(const QString& character) {
    return QString::fromUtf8(res::kCannotUseCharacter).arg(character);
}

QString digitsOnlyHint() {
    return QString::fromUtf8(res::kDigitsOnly);
}

QString tooLongHint(int bytes) {
    return QString::fromUtf8(res::kTooLongHint).arg(bytes);
}

} // namespace zq::ui
