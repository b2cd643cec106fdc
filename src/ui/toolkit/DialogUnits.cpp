/*
 * Derives a font's horizontal and vertical base units and scales template units to pixels with
 * rounding.
 */
#include "ui/toolkit/DialogUnits.h"

#include <QFontMetrics>

namespace zq::ui {

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Letters 338 pixels wide give 338 / 26 = 13, then (13 + 1) / 2 = 7.
    baseX_ = (letters / 26 + 1) / 2;
    baseY_ = metrics.height();
}

QRect DialogUnits::rect(int x0, int y0, int w, int h) const {
    return QRect(x(x0), y(y0), x(w), y(h));
}

int DialogUnits::scale(int units, int base, int divisor) {
    const long long product = static_cast<long long>(units) * base;
    const long long half = divisor / 2;
    // For example, 3 units with base 7 and divisor 4 give (21 + 2) / 4 = 5, and -3 units give (-21
    // - 2) / 4 = -5.
    return static_cast<int>(product >= 0 ? (product + half) / divisor : (product - half) / divisor);
}

} // namespace zq::ui
