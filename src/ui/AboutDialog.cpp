#include "AboutDialog.h"

#include "AppIcon.h"
#include "Version.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace zq {

namespace {

// Converts the template's dialog units to pixels: horizontally a quarter of the font's average
// character width, vertically an eighth of its height, rounded as the platform does.
class DialogUnits {
  public:
    explicit DialogUnits(const QFont& font) {
        const QFontMetrics metrics(font);
        const int alphabet = metrics.horizontalAdvance(
            QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        baseX_ = (alphabet / 26 + 1) / 2;
        baseY_ = metrics.height();
    }
    int x(int units) const { return scale(units, baseX_, 4); }
    int y(int units) const { return scale(units, baseY_, 8); }
    QRect rect(int left, int top, int width, int height) const {
        return {x(left), y(top), x(width), y(height)};
    }

  private:
    static int scale(int units, int base, int divisor) {
        return (units * base + divisor / 2) / divisor;
    }
    int baseX_ = 0;
    int baseY_ = 0;
};

constexpr int kOkId = 1;

} // namespace

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    // Template 100: a fixed pop-up with title bar and system menu, 235 x 55 dialog units.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("ZqTrainのﾊﾞｰｼﾞｮﾝ情報"));
    setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    const DialogUnits du(font());
    setFixedSize(du.x(235), du.y(55));

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("appIcon"));
    icon->setPixmap(appIcon().pixmap(32, 32));
    icon->setGeometry(du.rect(11, 17, 20, 20));
    // A static icon shows the image at its own size from the control's top-left corner.
    icon->resize(icon->sizeHint().expandedTo(icon->size()));
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* version = new QLabel(QString::fromUtf8(version::kAboutVersion), this);
    version->setGeometry(du.rect(40, 10, 119, 8));
    auto* date = new QLabel(QString::fromUtf8(version::kReleaseDate), this);
    date->setGeometry(du.rect(40, 25, 119, 8));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QString::number(kOkId));
    ok->setGeometry(du.rect(178, 7, 50, 14));
    ok->setDefault(true);
    ok->setFocus();
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace zq
