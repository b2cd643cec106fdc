#pragma once

#include <sys/stat.h>

namespace zq {

// Gives the new file open as `to` the identity of the old file open as `from` (status `old`):
// owner, group, extended attributes and ACL entries, and permissions, in that order (a change
// of owner clears set-id bits; an ACL sets group bits). False unless all of it is there.
bool copyIdentity(int to, int from, const struct stat& old);

// As far as this user can: owner and group where allowed, the attributes that can be set, and
// always the permissions, so that the new file is never more open than the old one.
void copyIdentityAsFarAsAllowed(int to, int from, const struct stat& old);

} // namespace zq
