/*
 * Lists the folder through a descriptor of its own and removes the temporary files of earlier
 * saves of the file or of its backup.
 */
#include "save/LeftoverFiles.h"

#include "save/TempName.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zq {

void removeLeftoverFiles(int folder, const QByteArray& name) {
    // A fresh descriptor for "." goes to fdopendir, since closedir closes the descriptor it was
    // given, and `folder` stays open for the caller.
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    const QByteArray backup = name + ".orz";
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray entryName(entry->d_name);
        // Only entries that start with a dot are tested against the temporary names.
        if (entryName[0] != '.' ||
            !(isTemporaryNameOf(entryName, name) || isTemporaryNameOf(entryName, backup)))
            continue;
        struct stat st {};
        // Without following links: a link, a folder or another user's file with such a name stays.
        if (::fstatat(folder, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
            ::unlinkat(folder, entry->d_name, 0);
    }
    ::closedir(dir);
}

} // namespace zq
