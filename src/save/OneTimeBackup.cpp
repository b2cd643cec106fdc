/*
 * Makes the backup only when its name fits and nothing answers to it, a link included, since the
 * lookup does not follow links. It copies the file's first st.st_size bytes into a fresh 0600
 * file, flushes it, and only then links it under the backup name and flushes the folder. An
 * allocation failure ends in false like any other failure.
 */
#include "save/OneTimeBackup.h"

#include "save/CopyIdentity.h"
#include "save/NewFile.h"
#include "save/PosixFile.h"

#include <climits>
#include <fcntl.h>
#include <new>
#include <unistd.h>

namespace zq {

bool takeOneTimeBackup(int folder, const QByteArray& name, int file, const struct stat& st) {
    const QByteArray backupName = name + ".orz";
    struct stat existing {};
    if (backupName.size() > NAME_MAX ||
        ::fstatat(folder, backupName.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0)
        return false;
    try {
        NewFile copy(folder, backupName, 0600); // private until it has the file's permissions
        if (!copy)
            return false;
        copyIdentityAsFarAsAllowed(copy.fd(), file, st);
        return posix::copyRange(file, copy.fd(), qint64(st.st_size), FaultPoint::BackupCopy) &&
               ::fsync(copy.fd()) == 0 && copy.linkAs(backupName) && posix::syncFolder(folder);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

} // namespace zq
