#include "AppIcon.h"

#include <QImage>
#include <QPixmap>

// The images live in a resource compiled into this static library; registering it here
// (instead of by a static initializer) keeps the linker from dropping it.
static void registerIconResource() {
    Q_INIT_RESOURCE(zqtrain_icons);
}

namespace zq {

namespace {

// Naming the format spares Qt probing every image plugin at start-up.
QPixmap png(const char* path) {
    return QPixmap::fromImage(QImage(QString::fromLatin1(path), "PNG"));
}

} // namespace

QIcon appIcon() {
    static const QIcon icon = [] {
        registerIconResource();
        QIcon images;
        images.addPixmap(png(":/icons/zqtrain-32.png"));
        images.addPixmap(png(":/icons/zqtrain-16.png"));
        return images;
    }();
    return icon;
}

} // namespace zq
