/*
 * Draws classic 3-D panel, button and etched frames, either with Qt's own drawing functions or,
 * when fillsLikeStrokes sees an unscaled, non-antialiased, whole-pixel painter and a rectangle
 * wider and taller than 4 pixels, as one-pixel filled rectangles. Panels and buttons share
 * fillWinShades and differ only in which palette colour goes to each of its four Ls;
 * drawEtchedRect fills its own two colours.
 */
#include "ui/toolkit/ShadedFrames.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPalette>
#include <qdrawutil.h>

#include <cmath>

namespace zq::ui {

namespace {

// True where a one-pixel rectangle fills exactly the pixels a one-pixel pen strokes.
bool fillsLikeStrokes(const QPainter* painter, const QRect& rect) {
    // At 4 pixels or less the inner edges and the fill, which are w - 4 and h - 4 wide and high,
    // would have no size or a negative one.
    if (rect.width() <= 4 || rect.height() <= 4)
        return false;
    if (painter->testRenderHint(QPainter::Antialiasing))
        return false;
    const QPaintDevice* device = painter->device();
    // Only a ratio of 1 maps each logical pixel onto exactly one device pixel.
    if (!device || device->devicePixelRatio() != 1.0)
        return false;
    const QTransform transform = painter->deviceTransform();
    // Only a translation by whole pixels keeps every filled rectangle on the pixels the stroke
    // would cover.
    return transform.type() <= QTransform::TxTranslate &&
           std::trunc(transform.dx()) == transform.dx() &&
           std::trunc(transform.dy()) == transform.dy();
}

// The four edges of a classic 3-D frame, two pixels thick, each colour an L of two lines:
// outer top-left, outer bottom-right, inner top-left, inner bottom-right.
void fillWinShades(QPainter* p, const QRect& r, const QColor& outerTopLeft,
                   const QColor& outerBottomRight, const QColor& innerTopLeft,
                   const QColor& innerBottomRight, const QBrush* fill) {
    // For r = (0,0,10,6): the outer top-left L is column 0, rows 0-4, and row 0, columns 1-8; the
    // outer bottom-right L is all of row 5 and column 9, rows 0-4, so it owns both off corners;
    // the inner Ls repeat this one pixel in, and the fill covers columns 2-7, rows 2-3.
    const int x = r.x(), y = r.y(), w = r.width(), h = r.height();
    p->fillRect(x, y, 1, h - 1, outerTopLeft);
    p->fillRect(x + 1, y, w - 2, 1, outerTopLeft);
    p->fillRect(x, y + h - 1, w, 1, outerBottomRight);
    p->fillRect(x + w - 1, y, 1, h - 1, outerBottomRight);
    p->fillRect(x + 1, y + 1, 1, h - 3, innerTopLeft);
    p->fillRect(x + 2, y + 1, w - 4, 1, innerTopLeft);
    p->fillRect(x + 1, y + h - 2, w - 2, 1, innerBottomRight);
    p->fillRect(x + w - 2, y + 1, 1, h - 3, innerBottomRight);
    if (fill)
        p->fillRect(x + 2, y + 2, w - 4, h - 4, *fill);
}

} // namespace

void drawWinPanel(QPainter* painter, const QRect& rect, const QPalette& palette, bool sunken,
                  const QBrush* fill) {
    // As top-left/bottom-right pairs: sunken takes dark/light outside and shadow/midlight inside;
    // raised takes light/shadow outside and midlight/dark inside.
    if (!fillsLikeStrokes(painter, rect))
        qDrawWinPanel(painter, rect, palette, sunken, fill);
    else if (sunken)
        fillWinShades(painter, rect, palette.dark().color(), palette.light().color(),
                      palette.shadow().color(), palette.midlight().color(), fill);
    else
        fillWinShades(painter, rect, palette.light().color(), palette.shadow().color(),
                      palette.midlight().color(), palette.dark().color(), fill);
}

void drawWinButton(QPainter* painter, const QRect& rect, const QPalette& palette, bool sunken,
                   const QBrush* fill) {
    // As top-left/bottom-right pairs: sunken takes shadow/light outside and dark/button inside;
    // raised takes light/shadow outside and button/dark inside.
    if (!fillsLikeStrokes(painter, rect))
        qDrawWinButton(painter, rect, palette, sunken, fill);
    else if (sunken)
        fillWinShades(painter, rect, palette.shadow().color(), palette.light().color(),
                      palette.dark().color(), palette.button().color(), fill);
    else
        fillWinShades(painter, rect, palette.light().color(), palette.shadow().color(),
                      palette.button().color(), palette.dark().color(), fill);
}

void drawEtchedRect(QPainter* painter, const QRect& rect, const QPalette& palette) {
    if (!fillsLikeStrokes(painter, rect)) {
        qDrawShadeRect(painter, rect, palette, true, 1, 0);
        return;
    }
    // For (0,0,10,6) the dark ring is rows 0 and 4 and columns 0 and 8; the light lines are row 1
    // and column 1 inside it, and row 5 and column 9 outside it.
    const int x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    const QColor dark = palette.dark().color();
    const QColor light = palette.light().color();
    // The dark outline, one pixel short of the right and bottom edges.
    painter->fillRect(x, y, w - 1, 1, dark);
    painter->fillRect(x, y + h - 2, w - 1, 1, dark);
    painter->fillRect(x, y + 1, 1, h - 3, dark);
    painter->fillRect(x + w - 2, y + 1, 1, h - 3, dark);
    // The light line inside its top-left corner and along the outer bottom-right edges.
    painter->fillRect(x + 1, y + 1, w - 3, 1, light);
    painter->fillRect(x + 1, y + 2, 1, h - 4, light);
    painter->fillRect(x, y + h - 1, w, 1, light);
    painter->fillRect(x + w - 1, y, 1, h - 1, light);
}

} // namespace zq::ui
