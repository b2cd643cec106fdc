/*
 * Keeps the path as bytes with two identities: the one it had when read or saved, and the last one
 * reported. changedOnDisk compares against the first; changeToReport also against the second, so
 * each change is reported once.
 */
#include "save/RememberedFile.h"

#include "save/FileName.h"

#include <QFile>

namespace zq {

void RememberedFile::remember(const QString& path) {
    path_ = fileNameBytes(path);
    read_ = identityOf(path_);
    reported_ = read_;
}

void RememberedFile::forget() {
    *this = RememberedFile();
}

bool RememberedFile::changedOnDisk(const QString& path) const {
    if (path_.isEmpty() || fileNameBytes(path) != path_)
        return false;
    const FileIdentity now = identityOf(path_);
    return now.known && read_.known && now != read_;
}

bool RememberedFile::changeToReport() {
    if (path_.isEmpty() || !read_.known)
        return false;
    const FileIdentity now = identityOf(path_);
    if (!now.known || now == read_ || now == reported_)
        return false;
    reported_ = now;
    return true;
}

} // namespace zq
