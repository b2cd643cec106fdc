/*
 * Decides whether a command may write to a path, and if not, puts the reason in `error` as a
 * message. A missing file needs an existing, writable and searchable folder. An existing one must
 * be a writable regular file that is not the command's standard input, output or error, nor one of
 * its inputs. When the rules ask for it, the file must also look like train data.
 */
#include "cli/OutputTarget.h"

#include "formats/TrainBlock.h"
#include "formats/TrainFileProbe.h"
#include "save/FileName.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <climits>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace zq::cli {

namespace {

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Files match by device and inode, so a link or another spelling of the same file counts as the
// same. A name that cannot be statted never matches.
bool sameFile(const struct stat& a, const QString& other) {
    struct stat b {};
    return ::stat(fileNameBytes(other).constData(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

// The folder of a name, as bytes: a name in a folder that is not UTF-8, or under a working
// folder that is not, stays findable.
QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    // For example, "a/b/c" gives "a/b", "c" gives ".", and "/c" gives "/".
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

// The folder for a message: in full, from the working folder's bytes.
QString shownFolder(const QByteArray& folder) {
    QByteArray full = folder;
    if (!folder.startsWith('/')) {
        char here[PATH_MAX];
        // If getcwd fails, the folder is shown as it was given, still relative.
        if (::getcwd(here, sizeof here))
            full = QByteArray(here) + '/' + folder;
    }
    return QDir::cleanPath(fileNameFromBytes(full));
}

// An output that is not there yet: its folder must be there and writable.
bool folderTakesNewFile(const QString& path, QString& error) {
    const QByteArray name = folderOf(fileNameBytes(path));
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) {
        const QString reason = systemReason(errno);
        error =
            QStringLiteral("cannot be written: the folder %1: %2").arg(shownFolder(name), reason);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        error = QStringLiteral("cannot be written: %1 is not a folder").arg(shownFolder(name));
        return false;
    }
    // Making a file in a folder needs both write and search permission on it.
    if (::access(name.constData(), W_OK | X_OK) != 0) {
        const QString reason = systemReason(errno);
        error =
            QStringLiteral("cannot be written: the folder %1: %2").arg(shownFolder(name), reason);
        return false;
    }
    return true;
}

} // namespace

bool outputAllowed(const QString& path, const OutputRules& rules, QString& error) {
    if (rules.singleTrainOnly && !isSingleTrainName(path)) {
        error = QStringLiteral("must end in \".zqt\": this command writes a single-train file, "
                               "and a train data file given by mistake would be replaced");
        return false;
    }
    const QByteArray name = fileNameBytes(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) {
        // Only a missing file is treated as new; any other stat failure, such as a denied
        // permission on the way, is reported as it stands.
        if (errno != ENOENT) {
            error = QStringLiteral("cannot be written: ") + systemReason(errno);
            return false;
        }
        return folderTakesNewFile(path, error);
    }
    if (!S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode)
                    ? QStringLiteral("is a folder, not a file")
                    : QStringLiteral("is not a regular file (a device, a pipe or a socket); the "
                                     "tool writes only regular files");
        return false;
    }
    // "/dev/stdout" or a link to it, where standard output is a file: written as a file, it
    // would be replaced under the shell's redirection and get a backup beside "/dev".
    for (const int standard : {0, 1, 2}) {
        // Compares the file with the process's descriptors 0, 1 and 2 by device and inode, so a
        // name that reaches one of them through a link is caught as well.
        struct stat s {};
        if (::fstat(standard, &s) == 0 && s.st_dev == st.st_dev && s.st_ino == st.st_ino) {
            error = QStringLiteral("is the command's own standard %1; give a file name, or "
                                   "\"-\" where the command writes to standard output")
                        .arg(standard == 0   ? QStringLiteral("input")
                             : standard == 1 ? QStringLiteral("output")
                                             : QStringLiteral("error"));
            return false;
        }
    }
    for (const QString& input : rules.inputs)
        if (sameFile(st, input == QStringLiteral("-") ? QStringLiteral("/dev/stdin") : input)) {
            error = QStringLiteral("is also an input of this command (%1); write to another "
                                   "file")
                        .arg(input);
            return false;
        }
    if (::access(name.constData(), W_OK) != 0) {
        error = QStringLiteral("cannot be written: ") + systemReason(errno);
        return false;
    }
    // An empty file, or any file when --force is given, is replaced without probing. Otherwise the
    // file must start with the train-data magic or be exactly one train block long.
    if (rules.trainFilesOnly && !rules.force && st.st_size > 0) {
        const TrainFileProbe probe = probeTrainFile(path);
        if (!probe.hasTrdtMagic() && probe.size != kTrainBlockSize) {
            error = QStringLiteral("exists and is neither a train data file nor a single-train "
                                   "file; give --force to replace it");
            return false;
        }
    }
    // This check is made even with --force.
    if (isMisnamedTrainData(path)) {
        error = QStringLiteral("starts with \"TRDT\": it is a train data file named \".zqt\", "
                               "and it is not replaced by a single-train file");
        return false;
    }
    return true;
}

// Gives the name an input is shown by in messages, where "-" reads as standard input.
QString inputName(const QString& path) {
    return path == QStringLiteral("-") ? QStringLiteral("standard input") : path;
}

} // namespace zq::cli
