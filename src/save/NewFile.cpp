/*
 * Creates the file a save writes, unnamed through O_TMPFILE where possible, else under a fresh
 * temporary name, and then gives it a name by link or rename. While a temporary name is set it is
 * passed to noteTemporaryFile, and noteTemporaryFile(-1, "") is called before that name is
 * unlinked or renamed away.
 */
#include "save/NewFile.h"

#include "save/SignalCleanup.h"
#include "save/TempName.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace zq {

NewFile::NewFile(int folder, const QByteArray& name, mode_t mode)
    : folder_(folder), finalName_(name) {
    // Where the file system has no O_TMPFILE this fails, and the named fallback below is tried.
    fd_ = posix::Fd(::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
    if (fd_)
        return;
    // Up to 100 fresh names: O_EXCL fails with EEXIST on a name another file has, which tries the
    // next; any other error leaves fd_ empty.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray temp = temporaryName(name);
        fd_ = posix::Fd(
            ::openat(folder, temp.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode));
        if (fd_) {
            tempName_ = temp;
            noteTemporaryFile(folder, temp.constData());
            return;
        }
        if (errno != EEXIST)
            return;
    }
}

NewFile::~NewFile() {
    if (tempName_.isEmpty())
        return;
    noteTemporaryFile(-1, "");
    ::unlinkat(folder_, tempName_.constData(), 0);
}

bool NewFile::linkAs(const QByteArray& name) {
    if (tempName_.isEmpty()) {
        // An unnamed file is linked through its /proc/self/fd entry, which AT_SYMLINK_FOLLOW
        // resolves to the open file itself.
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd_.get());
        return ::linkat(AT_FDCWD, self.constData(), folder_, name.constData(), AT_SYMLINK_FOLLOW) ==
               0;
    }
    // linkat fails with EEXIST when `name` is there, so no file is overwritten; the temporary name
    // goes only after the link succeeded.
    if (::linkat(folder_, tempName_.constData(), folder_, name.constData(), 0) != 0)
        return false;
    noteTemporaryFile(-1, "");
    ::unlinkat(folder_, tempName_.constData(), 0);
    tempName_.clear();
    return true;
}

bool NewFile::nameTemporarily() {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray temp = temporaryName(finalName_);
        if (linkAs(temp)) {
            tempName_ = temp;
            noteTemporaryFile(folder_, temp.constData());
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

int NewFile::replace(const QByteArray& name) {
    // rename() needs a name to move: an unnamed file gets a temporary one first.
    if (tempName_.isEmpty() && !nameTemporarily())
        return errno;
    // A failing rename keeps the temporary name, and the destructor removes the file.
    faultPoint(FaultPoint::BeforeRename);
    if (::renameat(folder_, tempName_.constData(), folder_, name.constData()) != 0)
        return errno;
    noteTemporaryFile(-1, "");
    tempName_.clear();
    return 0;
}

} // namespace zq
