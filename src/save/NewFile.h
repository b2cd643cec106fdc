#pragma once

#include "save/PosixFile.h"

#include <QByteArray>
#include <sys/types.h>

namespace zq {

// A file a save writes before it gets its final name: unnamed (O_TMPFILE) where the file
// system allows, so that a killed save leaves nothing behind, else under a temporary name that
// the next save of the same file knows (TempName.h). Removed again unless it got its name.
class NewFile {
  public:
    // Creates it in the folder open as `folder`, to become `name` there, with `mode` (less the
    // umask and the folder's default ACL, as any new file).
    NewFile(int folder, const QByteArray& name, mode_t mode);
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile();

    explicit operator bool() const { return bool(fd_); }
    int fd() const { return fd_.get(); }

    // Gives it the name `name` unless that is there already; false (errno set) when not.
    bool linkAs(const QByteArray& name);
    // Puts it in the place of `name`; 0, or the errno of the failure.
    int replace(const QByteArray& name);

  private:
    bool nameTemporarily();

    int folder_;
    QByteArray finalName_;
    QByteArray tempName_; // set while it has a temporary name
    posix::Fd fd_;
};

} // namespace zq
