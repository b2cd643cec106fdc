/*
 * Reads a stream through a file descriptor, handing back the bytes the caller took earlier before
 * any new ones.
 */
#include "formats/ByteSource.h"

#include <cerrno>
#include <unistd.h>

namespace zq {

qint64 DescriptorSource::readUpTo(unsigned char* into, qint64 n) {
    // Pending bytes go first and are removed, so the next call goes on after them.
    qint64 got = std::min(n, qint64(pending_.size()));
    std::memcpy(into, pending_.constData(), std::size_t(got));
    pending_.remove(0, got);
    // A pipe may give fewer bytes than asked, so reading repeats until `n` or the end.
    while (got < n) {
        const ssize_t now = ::read(fd_, into + got, std::size_t(n - got));
        // A read cut short by a signal is retried.
        if (now < 0 && errno == EINTR)
            continue;
        if (now < 0) {
            failure_ = errno;
            return -1;
        }
        if (now == 0)
            break; // the writer closed its end
        got += now;
    }
    return got;
}

} // namespace zq
