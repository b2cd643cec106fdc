#include "ui/toolkit/ClassicStyle.h"

#include "ui/toolkit/ShadedFrames.h"

#include <QApplication>
#include <QStyleFactory>
#include <QStyleOption>

namespace zq::ui {

ClassicStyle::ClassicStyle(QStyle* base) : QProxyStyle(base) {}

void ClassicStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    if (!drawShadedFrame(element, option, painter, widget))
        QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void ClassicStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                      QPainter* painter, const QWidget* widget) const {
    const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    if (control != CC_ComboBox || !combo || combo->editable || !combo->frame || !painter ||
        !(combo->subControls & SC_ComboBoxFrame)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // A drop-down list's sunken field, button-coloured as it takes no typing; the classic style
    // draws its arrow and text on top.
    QPalette shades = combo->palette;
    shades.setColor(QPalette::Midlight, combo->palette.button().color());
    const QBrush field = combo->palette.brush(QPalette::Button);
    drawWinPanel(painter, combo->rect, shades, true, &field);
    QStyleOptionComboBox rest = *combo;
    rest.subControls &= ~SC_ComboBoxFrame;
    QProxyStyle::drawComplexControl(control, &rest, painter, widget);
}

// Draws the frames the classic style draws with qDrawWinPanel or qDrawWinButton, with the
// same colours and fills; returns false for every case it leaves to the classic style.
bool ClassicStyle::drawShadedFrame(PrimitiveElement element, const QStyleOption* option,
                                   QPainter* painter, const QWidget* widget) const {
    if (!option || !painter)
        return false;
    const State state = option->state;
    const QPalette& palette = option->palette;
    const bool pressed = state & (State_Sunken | State_On);
    // A toggled button that is not held down shows a stippled face.
    const auto buttonFace = [&] {
        return !(state & State_Sunken) && (state & State_On)
                   ? QBrush(palette.light().color(), Qt::Dense4Pattern)
                   : palette.brush(QPalette::Button);
    };
    switch (element) {
    case PE_Frame: { // fields, list boxes, multi-line edits
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (!frame || (state & State_Raised) ||
            (widget && widget->inherits("QComboBoxPrivateContainer")))
            return false;
        if (!(state & State_Sunken)) {
            drawWinPanel(painter, option->rect, palette, false);
            return true;
        }
        QPalette sunkenPalette = palette;
        sunkenPalette.setColor(QPalette::Midlight, palette.window().color());
        drawWinPanel(painter, option->rect, sunkenPalette, true);
        return true;
    }
    case PE_PanelButtonCommand: { // push buttons
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        const bool heldDefault = button && (button->features & QStyleOptionButton::DefaultButton) &&
                                 (state & State_Sunken);
        if (!button || heldDefault || !(state & (State_Raised | State_On | State_Sunken)))
            return false;
        const QBrush face = buttonFace();
        drawWinButton(painter, option->rect, palette, pressed, &face);
        return true;
    }
    case PE_PanelButtonTool: { // the arrows of up-down controls
        if ((state & State_AutoRaise) || !(state & (State_Raised | State_On | State_Sunken)) ||
            (widget && widget->inherits("QDockWidgetTitleButton")))
            return false;
        const QBrush face = buttonFace();
        drawWinButton(painter, option->rect, palette, pressed, &face);
        return true;
    }
    case PE_IndicatorCheckBox: { // an empty box; a check mark is the classic style's to draw
        if (!(state & State_Off) || (state & State_NoChange))
            return false;
        const QBrush box = (state & State_Sunken)    ? palette.button()
                           : (state & State_Enabled) ? palette.base()
                                                     : palette.window();
        drawWinPanel(painter, option->rect, palette, true, &box);
        return true;
    }
    default:
        return false;
    }
}

QString classicStyleInsteadOf(const QString& chosenStyle, bool userNamedStyle) {
    if (userNamedStyle || chosenStyle.compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        return {};
    return QStringLiteral("windows");
}

void useClassicStyle() {
    const QString classic = classicStyleInsteadOf(QApplication::style()->name(),
                                                  qEnvironmentVariableIsSet("QT_STYLE_OVERRIDE"));
    if (classic.isEmpty())
        return;
    // Should the classic style be missing from this Qt, the current one stays.
    if (QStyle* base = QStyleFactory::create(classic))
        QApplication::setStyle(new ClassicStyle(base));
}

} // namespace zq::ui
