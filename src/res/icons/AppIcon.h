#pragma once

#include <QIcon>

namespace zq {

// The application icon: the 32 x 32 and the 16 x 16 image, 16 colours each. It is the editor
// window's large and small icon and the picture of the About box.
QIcon appIcon();

} // namespace zq
