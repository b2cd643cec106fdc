/*
 * Runs a test body in a forked child, optionally as another user or under a file-size cap, and
 * waits for its exit status. Each setup step that fails exits with its own code, from 120 to 123.
 * It also copies a program to where a user without root can run it, and caps a process's address
 * space.
 */
#include "ChildProcess.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zq::test {

int runInChild(const ChildOptions& options, const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        // Only root can change ids. The groups and the gid are set before setuid, because after
        // setuid the process could no longer change them.
        if ((options.asNobody || options.uid >= 0) && geteuid() == 0) {
            const std::vector<gid_t> groups(options.groups.begin(), options.groups.end());
            const uid_t uid = options.uid >= 0 ? uid_t(options.uid) : 65534;
            const gid_t gid = options.gid >= 0 ? gid_t(options.gid) : 65534;
            if (setgroups(groups.size(), groups.data()) != 0 || setgid(gid) != 0 ||
                setuid(uid) != 0)
                _exit(120);
        }
        if (options.fileSizeLimit >= 0) {
            std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead of killing us
            const rlimit limit{rlim_t(options.fileSizeLimit), rlim_t(options.fileSizeLimit)};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                _exit(121);
        }
        _exit(body());
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

QByteArray programAnyUserCanRun(const char* path) {
    static QByteArray copied;
    // The copy is made once per process. A failed copy is not stored, so a later call tries again.
    static QTemporaryDir folder(QStringLiteral("/tmp/zq-programs-XXXXXX"));
    if (!copied.isEmpty())
        return copied;
    const QString to = folder.filePath(QFileInfo(QString::fromLocal8Bit(path)).fileName());
    if (!folder.isValid() || !QFile::copy(QString::fromLocal8Bit(path), to))
        return path; // as it was: the case then shows why it could not run
    QFile::setPermissions(folder.path(), QFile::Permissions(0x7755));
    QFile::setPermissions(to, QFile::Permissions(0x7755));
    copied = QFile::encodeName(to);
    return copied;
}

void limitAddressSpace(long long headroom) {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        _exit(122);
    // The first statm field is the total size in pages: 50000 pages of 4096 bytes plus 1 MiB of
    // headroom give a limit of 205,848,576 bytes.
    const qint64 pages = statm.readAll().split(' ').value(0).toLongLong();
    const rlim_t limit = rlim_t(pages * sysconf(_SC_PAGESIZE) + headroom);
    const rlimit lim{limit, limit};
    if (setrlimit(RLIMIT_AS, &lim) != 0)
        _exit(123);
}

} // namespace zq::test
