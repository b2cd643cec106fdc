/*
 * Makes the extended attributes of one open file match another's: both name lists are read first,
 * names only the target has are removed, then each value of the source is read and set on the
 * target. Listing and reading each retry up to five times, since an attribute can grow between
 * asking its size and reading it.
 */
#include "save/ExtendedAttributes.h"

#include <cerrno>
#include <string>
#include <sys/xattr.h>
#include <vector>

namespace zq {

namespace {

// The names of a file's attributes, or none when the file system keeps no attributes; false
// when they could not be listed.
bool listNames(int fd, std::vector<std::string>& names) {
    names.clear();
    // Each try asks the size, then reads; a list that grew in between fails with ERANGE and the
    // loop starts over, and after five such tries the names count as not listable.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP;
        std::string buffer(std::size_t(size), '\0');
        const ssize_t got = ::flistxattr(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == ERANGE)
            continue; // the list grew in between
        if (got < 0)
            return false;
        // The list holds names each ended by a NUL, so "user.a\0user.b\0" gives the two names
        // "user.a" and "user.b".
        for (std::size_t at = 0; at < std::size_t(got);) {
            const std::size_t end = buffer.find('\0', at);
            names.push_back(buffer.substr(at, end - at));
            at = end + 1;
        }
        return true;
    }
    return false;
}

bool readValue(int fd, const std::string& name, std::string& value) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        const ssize_t size = ::fgetxattr(fd, name.c_str(), nullptr, 0);
        if (size < 0)
            return false;
        value.assign(std::size_t(size), '\0');
        const ssize_t got = ::fgetxattr(fd, name.c_str(), value.data(), value.size());
        if (got >= 0) {
            value.resize(std::size_t(got));
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
    return false;
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
    for (const std::string& n : names)
        if (n == name)
            return true;
    return false;
}

} // namespace

bool copyExtendedAttributes(int from, int to) {
    std::vector<std::string> wanted, present;
    if (!listNames(from, wanted) || !listNames(to, present))
        return false;
    for (const std::string& name : present)
        if (!contains(wanted, name) && ::fremovexattr(to, name.c_str()) != 0 && errno != ENODATA)
            return false;
    std::string value;
    // `value` is reused for every name; readValue resizes it to the length of each value it reads.
    for (const std::string& name : wanted)
        if (!readValue(from, name, value) ||
            ::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0)
            return false;
    return true;
}

} // namespace zq
