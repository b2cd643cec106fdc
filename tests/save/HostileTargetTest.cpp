// Targets that are not what a save should write, or that another user prepared: each is
// refused before anything is written, or written as the kernel lets this user write it.
#include "ChildProcess.h"
#include "Fixtures.h"
#include "SaveScene.h"
#include "save/FaultPoint.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace zq::test {
namespace {

constexpr unsigned kNobody = 65534, kOwner = 4001;

QByteArray bytes(const QString& path) {
    return QFile::encodeName(path);
}

struct stat statOf(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(bytes(path).constData(), &st), 0) << path.toStdString();
    return st;
}

FileStatus saveList(const QString& path, const SaveScene& s) {
    auto list = s.newList();
    return saveTrainDataFile(path, *list);
}

// A save to something that is not a regular file is refused at once: no hang, no backup. An
// unprivileged user meets the same refusal: by the target's kind, not by a permission (each
// target is one this user could write to).
void refusesWhatIsNotARegularFile(const ChildOptions& user) {
    SaveScene s;
    ASSERT_EQ(::mkfifo(bytes(s.path("fifo")).constData(), 0666), 0);
    ASSERT_EQ(::chmod(bytes(s.path("fifo")).constData(), 0666), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", s.path("zero.dat")));
    ASSERT_TRUE(QFile::link("/proc/self/comm", s.path("proc.dat")));
    ASSERT_TRUE(QDir(s.dir.path()).mkdir("folder.dat"));
    ASSERT_EQ(::chmod(bytes(s.path("folder.dat")).constData(), 0777), 0);
    for (const char* name : {"fifo", "zero.dat", "proc.dat", "folder.dat"}) {
        SCOPED_TRACE(name);
        const int status = runInChild(user, [&] {
            ::alarm(20); // a hang fails the case instead of the whole run
            // A process that dropped root has its /proc files made root's; a user's own
            // process has them as its own, writable.
            ::prctl(PR_SET_DUMPABLE, 1);
            return int(saveList(s.path(name), s));
        });
        EXPECT_EQ(status, int(FileStatus::NotRegularFile));
    }
    EXPECT_EQ(s.entries(), QStringList({"fifo", "proc.dat", "zero.dat"})) << "no backup, no copy";
}

TEST(HostileTarget, ThingsThatAreNotRegularFilesAreRefusedBeforeAnything) {
    refusesWhatIsNotARegularFile({});
}

TEST(HostileTarget, ThingsThatAreNotRegularFilesAreRefusedForAnUnprivilegedUser) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to become another user; the case above runs as this "
                        "unprivileged user already";
    refusesWhatIsNotARegularFile({.asNobody = true});
}

// The backup is made private, is given the file's owner, group, permissions and attributes
// through the open file, and appears under its name only when complete.
TEST(HostileTarget, BackupOfAnotherUsersFileIsTheirsAndNeverReadableOnTheWay) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to save another user's file";
    SaveScene s;
    const QString f = s.file("private.dat", 40);
    ASSERT_EQ(::chown(bytes(f).constData(), kOwner, kOwner), 0);
    ASSERT_EQ(::chmod(bytes(f).constData(), 0600), 0);
    ASSERT_EQ(::setxattr(bytes(f).constData(), "user.origin", "game", 4, 0), 0);
    static QString folder;
    folder = s.dir.path();
    const int seenOpen = runInChild({}, [&] {
        // While the backup is copied, nothing in the folder is readable beyond its owner.
        setFaultHook([](FaultPoint point) {
            if (point != FaultPoint::BackupCopy)
                return;
            for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
                struct stat st {};
                ::lstat(QFile::encodeName(folder + '/' + name).constData(), &st);
                if (st.st_mode & 077 || name.endsWith(".orz"))
                    ::_exit(3);
            }
        });
        return int(saveList(f, s));
    });
    EXPECT_EQ(seenOpen, int(FileStatus::Ok));
    const struct stat backup = statOf(f + ".orz");
    EXPECT_EQ(backup.st_uid, kOwner);
    EXPECT_EQ(backup.st_gid, kOwner);
    EXPECT_EQ(backup.st_mode & 07777, 0600u);
    char value[8] = {};
    EXPECT_EQ(::getxattr(bytes(f + ".orz").constData(), "user.origin", value, sizeof value), 4);
    EXPECT_STREQ(value, "game");
    EXPECT_EQ(readAll(f + ".orz"), s.old);
}

// Sets fs.protected_symlinks for the test's duration, then restores it.
class ProtectedSymlinks {
  public:
    ProtectedSymlinks() {
        QFile f(QStringLiteral("/proc/sys/fs/protected_symlinks"));
        if (!f.open(QIODevice::ReadWrite))
            return;
        old_ = f.readAll().trimmed();
        f.seek(0);
        set_ = f.write("1\n") == 2;
    }
    ~ProtectedSymlinks() {
        QFile f(QStringLiteral("/proc/sys/fs/protected_symlinks"));
        if (set_ && f.open(QIODevice::WriteOnly))
            f.write(old_ + '\n');
    }
    bool set() const { return set_; }

  private:
    QByteArray old_;
    bool set_ = false;
};

// Another user's link in a shared sticky folder: the kernel refuses to follow it for root, and
// so does the save; neither the root-only file it points to nor a new file in a root-only
// folder is written.
TEST(HostileTarget, PlantedLinkInAStickyFolderIsNotFollowed) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root: the victim of the planted link";
    ProtectedSymlinks protection;
    if (!protection.set())
        GTEST_SKIP() << "cannot set fs.protected_symlinks on this machine";
    SaveScene s;
    ASSERT_TRUE(QDir(s.dir.path()).mkdir("shared"));
    ASSERT_TRUE(QDir(s.dir.path()).mkdir("rootonly"));
    ASSERT_EQ(::chmod(bytes(s.path("shared")).constData(), 01777), 0);
    ASSERT_EQ(::chmod(bytes(s.path("rootonly")).constData(), 0700), 0);
    const QString victim = s.file("rootonly/victim.dat", 2);
    const int planted = runInChild({.asNobody = true}, [&] {
        return (::symlink(bytes(victim).constData(), bytes(s.path("shared/a.dat")).constData()) |
                ::symlink(bytes(s.path("rootonly/new.dat")).constData(),
                          bytes(s.path("shared/b.dat")).constData())) == 0
                   ? 0
                   : 1;
    });
    ASSERT_EQ(planted, 0);
    EXPECT_EQ(saveList(s.path("shared/a.dat"), s), FileStatus::CannotWrite);
    EXPECT_EQ(saveList(s.path("shared/b.dat"), s), FileStatus::CannotWrite);
    EXPECT_EQ(readAll(victim), s.old);
    EXPECT_FALSE(QFile::exists(s.path("rootonly/new.dat")));
    EXPECT_EQ(QDir(s.path("rootonly")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"victim.dat"});
}

// A bind-mounted file cannot be renamed over: it is written in place, with its safety copy,
// by root as by an unprivileged user who may write the file and its folder.
void writesABindMountInPlace(const ChildOptions& user) {
    SaveScene s;
    const QString source = s.file("source.dat", 3);
    const QString mounted = s.path("mounted.dat");
    writeAll(mounted, "placeholder");
    if (user.asNobody) {
        for (const QString& f : {source, mounted})
            ASSERT_EQ(::chown(bytes(f).constData(), kNobody, kNobody), 0);
    }
    if (::mount(bytes(source).constData(), bytes(mounted).constData(), nullptr, MS_BIND, nullptr) !=
        0)
        GTEST_SKIP() << "cannot bind-mount here: " << std::strerror(errno);
    const int status = runInChild(user, [&] { return int(saveList(mounted, s)); });
    const QByteArray seen = readAll(mounted);
    ::umount2(bytes(mounted).constData(), MNT_DETACH);
    EXPECT_EQ(status, int(FileStatus::Ok));
    EXPECT_EQ(seen, s.fresh);
    EXPECT_EQ(readAll(source), s.fresh);
    EXPECT_EQ(readAll(mounted + ".orz"), s.old);
    EXPECT_EQ(s.entries(), QStringList({"mounted.dat", "mounted.dat.orz", "source.dat"}));
}

TEST(HostileTarget, BindMountedFileIsWrittenInPlace) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to bind-mount a file";
    writesABindMountInPlace({});
}

TEST(HostileTarget, BindMountedFileIsWrittenInPlaceByAnUnprivilegedUser) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to bind-mount a file and to become another user";
    writesABindMountInPlace({.asNobody = true});
}

} // namespace
} // namespace zq::test
