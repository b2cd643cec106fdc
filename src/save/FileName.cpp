/*
 * Converts file names between bytes and QString without loss: bytes decode run by run as UTF-8,
 * and each byte outside a well-formed sequence becomes U+DC00 plus that byte, which encoding turns
 * back into the byte. The other functions build on this pair: they open and stat by the exact
 * bytes, show escapes as \xNN, and map a path from Qt's dialog back to real entries by listing
 * each folder whose part holds U+FFFD.
 */
#include "save/FileName.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zq {

namespace {

constexpr char16_t kEscapeBase = 0xDC00; // U+DC80..U+DCFF stand for the bytes 0x80..0xFF

bool isEscapedByte(QChar c) {
    return c.unicode() >= kEscapeBase + 0x80 && c.unicode() <= kEscapeBase + 0xFF;
}

// The length of the well-formed UTF-8 sequence at `at`, or 0 when there is none.
qsizetype utf8Length(const QByteArray& bytes, qsizetype at) {
    const auto byte = [&bytes](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    // A lead of 0xC2..0xDF accepts any continuation byte; the narrower ranges below refuse
    // overlong forms, surrogates and values past U+10FFFF. For example C0 80 has no valid lead, so
    // 0xC0 and then 0x80 are each escaped, as U+DCC0 and U+DC80.
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong form
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;  // no overlong form
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
    } else {
        return 0;
    }
    // A sequence cut off by the end of the name gives 0, so its lead byte is escaped and the bytes
    // after it are looked at one by one.
    if (at + length > bytes.size())
        return 0;
    if (byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (qsizetype i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF)
            return 0;
    return length;
}

} // namespace

QString fileNameFromBytes(const QByteArray& bytes) {
    QString name;
    name.reserve(bytes.size());
    qsizetype start = 0; // the start of the UTF-8 run not yet decoded
    qsizetype at = 0;
    while (at < bytes.size()) {
        const qsizetype length = utf8Length(bytes, at);
        if (length > 0) {
            at += length;
            continue;
        }
        // For the bytes "a", 0x93, "b": the run "a" is decoded, U+DC93 is appended, and the next
        // run starts at "b".
        name += QString::fromUtf8(bytes.constData() + start, at - start);
        name += QChar(char16_t(kEscapeBase + static_cast<unsigned char>(bytes[at])));
        start = ++at;
    }
    name += QString::fromUtf8(bytes.constData() + start, at - start);
    return name;
}

QByteArray fileNameBytes(const QString& name) {
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype start = 0; // the start of the run not yet encoded
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (!isEscapedByte(name[i]))
            continue;
        // The run before the escape is encoded as UTF-8 and the escape gives back its single byte,
        // so U+DC93 becomes 0x93.
        bytes += QStringView(name).mid(start, i - start).toUtf8();
        bytes += char(name[i].unicode() - kEscapeBase);
        start = i + 1;
    }
    bytes += QStringView(name).mid(start).toUtf8();
    return bytes;
}

QString readableFileName(const QString& name) {
    if (std::none_of(name.begin(), name.end(), isEscapedByte))
        return name; // the common case, as fast as it can be: messages and data pass here
    QString text;
    text.reserve(name.size());
    for (QChar c : name)
        if (isEscapedByte(c))
            text += QStringLiteral("\\x%1").arg(c.unicode() - kEscapeBase, 2, 16, QChar('0'));
        else
            text += c;
    return text;
}

QString lossyFileName(const QString& name) {
    // Qt's own decoding of the exact bytes puts U+FFFD where the escapes were, as its dialog does.
    return QFile::decodeName(fileNameBytes(name));
}

namespace {

// The entries of `folder` whose lossy names are `lossy`, as kept names.
QStringList entriesLookingLike(const QString& folder, const QString& lossy) {
    QStringList found;
    DIR* dir =
        ::opendir(fileNameBytes(folder.isEmpty() ? QStringLiteral("/") : folder).constData());
    if (!dir)
        return found;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray bytes(entry->d_name);
        // Each entry is compared by its Qt-decoded name but kept by its exact bytes, so a match
        // can be opened again.
        if (QFile::decodeName(bytes) == lossy)
            found << fileNameFromBytes(bytes);
    }
    ::closedir(dir);
    return found;
}

} // namespace

QString matchLossyFileName(const QString& lossy, QString& ambiguous) {
    // A path without U+FFFD holds no lost bytes and is returned as it is.
    if (!lossy.contains(QChar::ReplacementCharacter))
        return lossy;
    const QStringList parts = lossy.split(u'/');
    QString path;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QString part = parts[i];
        if (part.contains(QChar::ReplacementCharacter)) {
            // The folder listed is the path rebuilt so far, so a folder resolved in an earlier
            // part is listed by its real bytes.
            const QStringList found = entriesLookingLike(path, part);
            if (found.size() > 1) {
                ambiguous = path + u'/' + part;
                return {};
            }
            // No match keeps the part as typed, a name still to be created.
            if (found.size() == 1)
                part = found.front();
        }
        // "/a/b" splits into "", "a" and "b"; the empty first part adds nothing, and the others
        // rebuild "/a/b".
        path += (i == 0 ? QString() : QStringLiteral("/")) + part;
    }
    return path;
}

bool fileNameExists(const QString& name) {
    struct stat st {};
    return ::stat(fileNameBytes(name).constData(), &st) == 0;
}

bool openFileByName(QFile& file, const QString& name, QIODevice::OpenMode mode, QString& reason) {
    // Any write mode opens for reading and writing; once QFile accepts the descriptor it closes it
    // itself.
    const int flags = (mode & QIODevice::WriteOnly) ? O_RDWR : O_RDONLY;
    int fd = -1;
    // The open is repeated when a signal interrupted it.
    do
        fd = ::open(fileNameBytes(name).constData(), flags | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        reason = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        reason = file.errorString();
        ::close(fd);
        return false;
    }
    return true;
}

} // namespace zq
