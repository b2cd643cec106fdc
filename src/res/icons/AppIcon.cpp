#include "AppIcon.h"

// The images live in a resource compiled into this static library; registering it here
// (instead of by a static initializer) keeps the linker from dropping it.
static void registerIconResource() {
    Q_INIT_RESOURCE(zqtrain_icons);
}

namespace zq {

QIcon appIcon() {
    static const bool registered = (registerIconResource(), true);
    (void)registered;
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/zqtrain-32.png"), QSize(32, 32));
    icon.addFile(QStringLiteral(":/icons/zqtrain-16.png"), QSize(16, 16));
    return icon;
}

} // namespace zq
