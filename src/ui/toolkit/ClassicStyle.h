#pragma once

#include <QProxyStyle>
#include <QString>

namespace zq::ui {

// The widget style of the program's windows.
//
// The window templates are laid out in dialog units for classic 3-D controls: two-pixel sunken
// frames, square buttons, group captions in the dialog font. Qt's generic style (Fusion) draws
// rounded, padded frames that crowd fields twelve units high, and paints markedly slower. So
// where Qt would fall back to Fusion, the classic Windows style is used; a desktop's own style
// (Breeze under KDE, for one) and a style the user names in QT_STYLE_OVERRIDE are kept.
//
// The classic style comes wrapped in `ClassicStyle`, which paints the same pixels and draws the
// 3-D frames of fields, buttons and check boxes faster (see ShadedFrames.h); everything else is
// the classic style's own.
class ClassicStyle : public QProxyStyle {
    Q_OBJECT
  public:
    // Takes ownership of `base`, which is expected to be Qt's classic Windows style.
    explicit ClassicStyle(QStyle* base);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;

  private:
    bool drawShadedFrame(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                         const QWidget* widget) const;
};

// The style to switch to, given the style Qt chose and whether the user named one; empty to
// keep Qt's choice.
QString classicStyleInsteadOf(const QString& chosenStyle, bool userNamedStyle);

// Applies that rule to the running application. Call it before the first window is made.
void useClassicStyle();

} // namespace zq::ui
