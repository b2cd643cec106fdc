#include "save/CopyIdentity.h"

#include "save/ExtendedAttributes.h"

#include <unistd.h>

namespace zq {

namespace {

bool copyOwner(int to, const struct stat& old) {
    struct stat now {};
    if (::fstat(to, &now) != 0)
        return false;
    if (now.st_uid == old.st_uid && now.st_gid == old.st_gid)
        return true;
    return ::fchown(to, now.st_uid == old.st_uid ? uid_t(-1) : old.st_uid,
                    now.st_gid == old.st_gid ? gid_t(-1) : old.st_gid) == 0;
}

} // namespace

bool copyIdentity(int to, int from, const struct stat& old) {
    if (!copyOwner(to, old) || !copyExtendedAttributes(from, to) ||
        ::fchmod(to, old.st_mode & 07777) != 0)
        return false;
    // The kernel may quietly drop a set-group-id bit; what was asked must be what is there.
    struct stat now {};
    return ::fstat(to, &now) == 0 && now.st_uid == old.st_uid && now.st_gid == old.st_gid &&
           (now.st_mode & 07777) == (old.st_mode & 07777);
}

void copyIdentityAsFarAsAllowed(int to, int from, const struct stat& old) {
    if (!copyOwner(to, old)) { // a user may still give the file a group of theirs
        const int refused = ::fchown(to, uid_t(-1), old.st_gid);
        (void)refused;
    }
    copyExtendedAttributes(from, to);
    ::fchmod(to, old.st_mode & 07777);
}

} // namespace zq
