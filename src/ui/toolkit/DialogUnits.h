#pragma once

#include <QFont>
#include <QRect>

namespace zq::ui {

// Dialog units of a font: horizontally a quarter of its average character width, vertically an
// eighth of its height. The average width is taken as Windows takes it, from the 52 Latin
// letters, so that template positions land where they were designed.
class DialogUnits {
  public:
    explicit DialogUnits(const QFont& font);
    DialogUnits(int baseX, int baseY) : baseX_(baseX), baseY_(baseY) {}

    int baseX() const { return baseX_; }
    int baseY() const { return baseY_; }
    int x(int units) const { return scale(units, baseX_, 4); }
    int y(int units) const { return scale(units, baseY_, 8); }
    QRect rect(int x, int y, int w, int h) const;

  private:
    // units * base / divisor, rounded half away from zero as MulDiv does.
    static int scale(int units, int base, int divisor);

    int baseX_;
    int baseY_;
};

} // namespace zq::ui
