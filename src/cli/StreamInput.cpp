#include "cli/StreamInput.h"

#include "save/FileName.h"

#include <QMap>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/magic.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace zq::cli {

namespace {

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

bool isStdin(const QString& argument) {
    return argument == QStringLiteral("-");
}

// How long a named pipe that nobody writes to is given for a writer to come: long enough for
// `zqtrain-cli list p & producer >p`, short enough not to look hung.
constexpr int kWriterWaitMs = 2000;

// A pipe made by the shell (`<(...)`, a `|`) has its writer from the start; a named pipe
// (mkfifo) on a file system may have none, and a plain open would wait for one for ever.
bool isNamedPipe(int fd) {
    struct statfs fs {};
    return ::fstatfs(fd, &fs) == 0 && fs.f_type != PIPEFS_MAGIC;
}

// Opened without waiting, a named pipe reads as ended while nobody holds it for writing; then a
// writer is waited for a short while. What was read on the way is kept in `first`. False when no
// writer came.
bool namedPipeHasWriter(int fd, QByteArray& first) {
    char byte = 0;
    ssize_t got = 0;
    do
        got = ::read(fd, &byte, 1);
    while (got < 0 && errno == EINTR);
    if (got > 0)
        first.append(byte);
    if (got != 0)
        return true; // a byte, or "nothing yet" from a writer that is there
    pollfd wait{fd, POLLIN, 0};
    int ready = 0;
    do
        ready = ::poll(&wait, 1, kWriterWaitMs);
    while (ready < 0 && errno == EINTR);
    return ready > 0;
}

InputSource resolve(const QString& argument) {
    InputSource source;
    source.path = argument;
    source.stream = isStreamInput(argument);
    if (isStdin(argument))
        source.fd = STDIN_FILENO;
    else if (source.stream)
        source.fd = openStream(argument, source.first, source.error);
    return source;
}

} // namespace

int openStream(const QString& argument, QByteArray& first, QString& error) {
    const int fd = ::open(fileNameBytes(argument).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = QStringLiteral("cannot open: ") + systemReason(errno);
        return -1;
    }
    if (isNamedPipe(fd) && !namedPipeHasWriter(fd, first)) {
        ::close(fd);
        error = QStringLiteral("is a named pipe (FIFO) that nobody writes to");
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool isStreamInput(const QString& argument) {
    if (isStdin(argument))
        return true;
    struct stat st {};
    if (::stat(fileNameBytes(argument).constData(), &st) != 0)
        return false; // the reader names what is wrong
    // A socket cannot be opened as a file: the reader names it.
    return S_ISFIFO(st.st_mode);
}

InputSource& inputSource(const QString& argument) {
    static QMap<QString, InputSource> sources;
    const auto found = sources.find(argument);
    if (found != sources.end())
        return *found;
    return *sources.insert(argument, resolve(argument));
}

} // namespace zq::cli
