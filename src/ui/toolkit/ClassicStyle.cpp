#include "ClassicStyle.h"

#include <QApplication>
#include <QStyle>

namespace zq::ui {

QString classicStyleInsteadOf(const QString& chosenStyle, bool userNamedStyle) {
    if (userNamedStyle || chosenStyle.compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        return {};
    return QStringLiteral("windows");
}

void useClassicStyle() {
    const QString classic = classicStyleInsteadOf(QApplication::style()->name(),
                                                  qEnvironmentVariableIsSet("QT_STYLE_OVERRIDE"));
    // Should the classic style be missing from this Qt, setStyle() keeps the current one.
    if (!classic.isEmpty())
        QApplication::setStyle(classic);
}

} // namespace zq::ui
