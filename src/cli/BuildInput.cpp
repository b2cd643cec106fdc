#include "cli/BuildInput.h"

#include "save/FileName.h"

#include "cli/StreamInput.h"
#include "cli/TrainCsvReader.h"
#include "cli/TrainJson.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zq::cli {

namespace {

enum class InputKind { Json, Csv, Utf16, TrainData };

// A stream whose first bytes were read to learn its kind: they are handed out again first, so
// that a pipe is read once and never held whole. The rest is read from the descriptor in the
// reader's own large pieces: through the stream's buffer of a page, it cost a system call per
// 4 KB on the reading thread.
struct Peeked {
    int fd;
    std::string head;
    std::size_t at = 0;
};

ssize_t readFd(int fd, char* into, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd, into, size);
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

ssize_t readPeeked(void* cookie, char* into, std::size_t size) {
    auto* p = static_cast<Peeked*>(cookie);
    if (p->at < p->head.size()) {
        const std::size_t n = std::min(size, p->head.size() - p->at);
        std::memcpy(into, p->head.data() + p->at, n);
        p->at += n;
        return ssize_t(n);
    }
    return readFd(p->fd, into, size);
}

// Up to `size` bytes into `into` from the descriptor, fewer only at its end or on an error. An
// error is left to the next read, which meets it again and reports it.
std::size_t readFully(int fd, char* into, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = readFd(fd, into + done, size - done);
        if (n <= 0)
            break;
        done += std::size_t(n);
    }
    return done;
}

InputKind kindOf(std::string& head) {
    if (head.starts_with("\xEF\xBB\xBF"))
        head.erase(0, 3); // a byte-order mark, as editors and spreadsheets save UTF-8
    if (head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF") ||
        (head.size() >= 2 && (head[0] == '\0' || head[1] == '\0')))
        return InputKind::Utf16;
    if (head.starts_with("TRDT"))
        return InputKind::TrainData;
    if (head.starts_with("index,") || head.starts_with("\"index\","))
        return InputKind::Csv;
    return InputKind::Json;
}

// `first` holds bytes already taken from `in`, which is read through its descriptor from here
// on: nothing may have been read through the stream itself.
std::unique_ptr<TrainList> readStream(std::FILE* in, qint64 size, FaultList& faults,
                                      const TrainReports& reports, const QByteArray& first = {}) {
    constexpr std::size_t kHead = 16;
    Peeked peeked{::fileno(in), first.toStdString()};
    const std::size_t had = peeked.head.size();
    if (had < kHead) {
        peeked.head.resize(kHead);
        peeked.head.resize(had + readFully(peeked.fd, peeked.head.data() + had, kHead - had));
    }
    const InputKind kind = kindOf(peeked.head);
    switch (kind) {
    case InputKind::Utf16:
        faults.stop(QStringLiteral("is UTF-16 text; build reads UTF-8: save it as UTF-8 (in "
                                   "most editors: Save As, encoding UTF-8)"));
        return nullptr;
    case InputKind::TrainData:
        faults.stop(QStringLiteral("is a train data file, not JSON or CSV: build makes one from "
                                   "what 'zqtrain-cli dump' writes; to copy it as the editor "
                                   "saves, use 'zqtrain-cli resave'"));
        return nullptr;
    case InputKind::Json:
    case InputKind::Csv:
        break;
    }
    const bool csv = kind == InputKind::Csv;
    std::vector<char> buffer(std::size_t(1) << 16); // the reader's piece: one read each
    // Closed before its buffer goes, also when the reading throws.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(
        fopencookie(&peeked, "r", {readPeeked, nullptr, nullptr, nullptr}), std::fclose);
    if (!stream || std::setvbuf(stream.get(), buffer.data(), _IOFBF, buffer.size()) != 0) {
        faults.stop(QStringLiteral("out of memory"));
        return nullptr;
    }
    return csv ? trainsFromCsv(stream.get(), faults, reports)
               : trainsFromJson(stream.get(), size, faults, reports);
}

} // namespace

std::unique_ptr<TrainList> readBuildInput(const QString& source, FaultList& faults,
                                          const TrainReports& reports) {
    if (source == QStringLiteral("-"))
        return readStream(stdin, -1, faults, reports);
    struct stat st {};
    const bool known = ::stat(fileNameBytes(source).constData(), &st) == 0;
    if (known && S_ISDIR(st.st_mode)) {
        faults.stop(QStringLiteral("is a folder, not a file"));
        return nullptr;
    }
    if (known && (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) || S_ISSOCK(st.st_mode))) {
        faults.stop(QStringLiteral("is a device or a socket, not a file"));
        return nullptr; // not even opened: that can block or act
    }
    QByteArray first;
    if (isStreamInput(source)) {
        QString error;
        const int fd = openStream(source, first, error);
        std::FILE* in = fd < 0 ? nullptr : ::fdopen(fd, "rb");
        if (!in) {
            faults.stop(error.isEmpty() ? QStringLiteral("out of memory") : error);
            if (fd >= 0)
                ::close(fd);
            return nullptr;
        }
        auto list = readStream(in, -1, faults, reports, first);
        std::fclose(in);
        return list;
    }
    std::FILE* in = std::fopen(fileNameBytes(source).constData(), "rb");
    if (!in) {
        faults.stop(QStringLiteral("cannot open: ") + QString::fromLocal8Bit(std::strerror(errno)));
        return nullptr;
    }
    auto list = readStream(in, known ? qint64(st.st_size) : -1, faults, reports);
    std::fclose(in);
    return list;
}

} // namespace zq::cli
