#include "res/icons/AppIcon.h"

#include "res/icons/AppIconArt.h"

#include <QImage>
#include <QPixmap>

// The PNG files live in a resource compiled into this static library (the About box shows one);
// registering it here (instead of by a static initializer) keeps the linker from dropping it.
static void registerIconResource() {
    Q_INIT_RESOURCE(zqtrain_icons);
}

namespace zq {

namespace {

// The window icon is built from the art compiled into the program rather than decoded from
// its PNG files: decoding the two small images took a twentieth of the editor's start-up.
QPixmap fromArt(const std::uint8_t* art, int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size; ++x)
            line[x] = icon_art::kPalette[art[y * size + x] & 0x0F];
    }
    return QPixmap::fromImage(std::move(image));
}

} // namespace

QIcon appIcon() {
    static const QIcon icon = [] {
        registerIconResource();
        QIcon images;
        images.addPixmap(fromArt(icon_art::kArt32, 32));
        images.addPixmap(fromArt(icon_art::kArt16, 16));
        return images;
    }();
    return icon;
}

} // namespace zq
