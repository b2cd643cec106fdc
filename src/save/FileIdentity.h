#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace zq {

// What a file was when it was read or saved: which file (device, inode) and its size and
// modification time. Another program's change (a rewrite, a replacement, an append) gives
// another identity.
struct FileIdentity {
    bool known = false; // false: no file there, or it could not be looked at
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedSeconds = 0;
    qint64 modifiedNanoseconds = 0;

    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file at `path` (links followed).
FileIdentity identityOf(const QByteArray& path);

} // namespace zq
