#pragma once

#include <QPoint>
#include <QSize>

namespace zq {

// Where the application icon goes in the client area of the minimized editor window: centred,
// x = (client width - icon width + 1) / 2 and likewise y, each a signed division truncating
// toward zero (a 0-pixel-wide area and a 32-pixel icon give -15, not -16).
//
// A Windows build paints the icon itself: its WM_PAINT handler, while IsIconic() is true, sends
// WM_ICONERASEBKGND with the paint DC, reads SM_CXICON and SM_CYICON and the client rectangle,
// and calls DrawIcon at this position; WM_QUERYDRAGICON returns the same icon. On Linux the
// window manager or the task bar draws a minimized window from its window icon, and Qt gives the
// program no paint event while minimized, so the Qt build only sets that icon.
constexpr QPoint minimizedIconPosition(QSize client, QSize icon) {
    return {(client.width() - icon.width() + 1) / 2, (client.height() - icon.height() + 1) / 2};
}

} // namespace zq
