#include "save/SaveTarget.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace zq {

namespace {

constexpr int kOpenFlags = O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

// Files of /proc and /sys look regular but are the kernel's, not data.
bool keepsData(int fd) {
    struct statfs fs {};
    if (::fstatfs(fd, &fs) != 0)
        return false;
    switch (fs.f_type) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
        return false;
    default:
        return true;
    }
}

bool openFolder(SaveTarget& t, const QByteArray& folder, const QByteArray& name) {
    t.name = name;
    t.path = folder == "/" ? "/" + name : folder + '/' + name;
    t.folder = posix::Fd(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return bool(t.folder) && !name.isEmpty() && name.size() <= NAME_MAX;
}

// A name not there yet: the new file is made in its folder.
SaveTarget newTarget(const QByteArray& path) {
    SaveTarget t;
    if (openFolder(t, posix::folderOf(path), posix::lastPartOf(path)))
        t.status = SaveStatus::Ok;
    return t;
}

// Opens an existing file (or, with O_CREAT, a dangling link's target) and checks what it is.
SaveTarget openedTarget(const QByteArray& path, int extraFlags) {
    SaveTarget t;
    t.file = posix::Fd(::open(path.constData(), kOpenFlags | extraFlags, 0666));
    if (!t.file)
        return t;
    t.made = extraFlags & O_CREAT;
    if (::fstat(t.file.get(), &t.st) != 0)
        return t;
    if (!S_ISREG(t.st.st_mode) || !keepsData(t.file.get())) {
        t.status = SaveStatus::NotRegularFile;
        return t;
    }
    ::fcntl(t.file.get(), F_SETFL, ::fcntl(t.file.get(), F_GETFL) & ~O_NONBLOCK);
    const QByteArray real = posix::pathOfOpenFile(t.file.get());
    if (real.isEmpty() || !openFolder(t, posix::folderOf(real), posix::lastPartOf(real)))
        return t;
    if (stillNamed(t))
        t.status = SaveStatus::Ok;
    return t;
}

} // namespace

bool stillNamed(const SaveTarget& t) {
    struct stat byName {};
    return ::fstatat(t.folder.get(), t.name.constData(), &byName, AT_SYMLINK_NOFOLLOW) == 0 &&
           byName.st_dev == t.st.st_dev && byName.st_ino == t.st.st_ino;
}

SaveTarget openSaveTarget(const QByteArray& path) {
    // The kind first, without opening: opening a pipe or a device can block or act.
    struct stat st {};
    if (::stat(path.constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            SaveTarget t;
            t.status = SaveStatus::NotRegularFile;
            return t;
        }
        return openedTarget(path, 0);
    }
    if (errno != ENOENT)
        return SaveTarget();
    struct stat link {};
    if (::lstat(path.constData(), &link) == 0 && S_ISLNK(link.st_mode))
        return openedTarget(path, O_CREAT); // the kernel follows it, with its protections
    return newTarget(path);
}

} // namespace zq
