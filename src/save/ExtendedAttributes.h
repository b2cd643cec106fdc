#pragma once

namespace zq {

// Gives the file open as `to` exactly the extended attributes of the file open as `from`, ACL
// entries ("system.posix_acl_access") included: copies each one and removes those only `to`
// has. False when any of them could not be read, set or removed. A file system without
// extended attributes has none to copy.
bool copyExtendedAttributes(int from, int to);

} // namespace zq
