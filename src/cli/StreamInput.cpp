#include "cli/StreamInput.h"

#include <QFile>
#include <QMap>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zq::cli {

namespace {

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

bool isStdin(const QString& argument) {
    return argument == QStringLiteral("-");
}

// Writes all of `n` bytes to `fd`; false with errno set on failure.
bool writeAll(int fd, const char* data, ssize_t n) {
    while (n > 0) {
        const ssize_t written = ::write(fd, data, std::size_t(n));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        n -= written;
    }
    return true;
}

// Copies the stream `from` to its end into a new memory file.
InputSource spool(int from) {
    InputSource source;
    source.stream = true;
    const int copy = ::memfd_create("zqtrain-cli input", MFD_CLOEXEC);
    if (copy < 0) {
        source.error = QStringLiteral("cannot read: ") + systemReason(errno);
        return source;
    }
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t got = ::read(from, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            source.error = QStringLiteral("cannot read: ") + systemReason(errno);
            return source;
        }
        if (got == 0)
            break;
        if (!writeAll(copy, buffer.data(), got)) {
            source.error = QStringLiteral("cannot keep what was read (%1); the input is too "
                                          "large for the memory available")
                               .arg(systemReason(errno));
            return source;
        }
    }
    // The memory file stays open for the whole run; the path opens it afresh from its start.
    source.path = QStringLiteral("/proc/self/fd/%1").arg(copy);
    return source;
}

InputSource resolve(const QString& argument) {
    if (isStdin(argument))
        return spool(STDIN_FILENO);
    if (!isStreamInput(argument))
        return InputSource{argument, QString(), false};
    const int fd = ::open(QFile::encodeName(argument).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return InputSource{argument, QStringLiteral("cannot open: ") + systemReason(errno), true};
    InputSource source = spool(fd);
    ::close(fd);
    return source;
}

} // namespace

bool isStreamInput(const QString& argument) {
    if (isStdin(argument))
        return true;
    struct stat st {};
    if (::stat(QFile::encodeName(argument).constData(), &st) != 0)
        return false; // the reader names what is wrong
    return S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode);
}

const InputSource& inputSource(const QString& argument) {
    static QMap<QString, InputSource> sources;
    const auto found = sources.constFind(argument);
    if (found != sources.constEnd())
        return *found;
    return *sources.insert(argument, resolve(argument));
}

} // namespace zq::cli
