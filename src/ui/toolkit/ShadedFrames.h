#pragma once

class QBrush;
class QPainter;
class QPalette;
class QRect;

namespace zq::ui {

// Classic 3-D frames, pixel for pixel what Qt's qDrawWinPanel, qDrawWinButton and
// qDrawShadeRect (sunken, one line, no mid line) draw, but painted as filled rectangles.
//
// Qt strokes every edge of these frames as a polyline, and the raster engine sets up a line
// stroker for each: a dialog full of fields spent a fifth of its first paint on its frames.
// Filling one-pixel rectangles gives the same pixels at a fraction of the cost. Where the
// pixels could differ (a painter that scales, rotates, antialiases or paints on a high-density
// device, or a frame too small for its inner edges) Qt's own function draws the frame.

void drawWinPanel(QPainter* painter, const QRect& rect, const QPalette& palette, bool sunken,
                  const QBrush* fill = nullptr);

void drawWinButton(QPainter* painter, const QRect& rect, const QPalette& palette, bool sunken,
                   const QBrush* fill = nullptr);

// An etched rectangle: a sunken line in the palette's dark colour with a light one inside it.
void drawEtchedRect(QPainter* painter, const QRect& rect, const QPalette& palette);

} // namespace zq::ui
