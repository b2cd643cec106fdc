/*
 * Fills a FileIdentity from stat(); any failure, such as no file at the path, gives the default
 * one with known false.
 */
#include "save/FileIdentity.h"

#include <sys/stat.h>

namespace zq {

FileIdentity identityOf(const QByteArray& path) {
    struct stat st {};
    if (::stat(path.constData(), &st) != 0)
        return {};
    return {true,
            quint64(st.st_dev),
            quint64(st.st_ino),
            qint64(st.st_size),
            qint64(st.st_mtim.tv_sec),
            qint64(st.st_mtim.tv_nsec)};
}

} // namespace zq
