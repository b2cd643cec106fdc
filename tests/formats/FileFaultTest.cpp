// Faults a user meets: read-only files and folders, and a full disk. The child process drops root
// (permission bits do not stop root) and runs under a file-size limit where a full disk is wanted.
#include "ChildProcess.h"
#include "Fixtures.h"
#include "formats/SingleTrainFile.h"
#include "formats/TrainDataFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zq;
using test::readAll;
using test::writeAll;

namespace {

// Exit codes for the child process: each FileStatus these tests meet gets its own code, and any
// other status falls into kWriteFailed through the default branch.
constexpr int kOk = 0, kCannotOpen = 1, kCannotWrite = 3, kWriteFailed = 2;

int code(FileStatus s) {
    switch (s) {
    case FileStatus::Ok:
        return kOk;
    case FileStatus::CannotOpen:
        return kCannotOpen;
    case FileStatus::CannotWrite:
        return kCannotWrite;
    default:
        return kWriteFailed;
    }
}

class FileFaultTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // 0x7777 sets every read, write and execute flag of QFile::Permissions, so the child's
        // user can create files here.
        QFile::setPermissions(dir.path(), QFile::Permissions(0x7777)); // open to the child user
        // Safety copies of files written in place go here when their folder refuses them.
        ASSERT_TRUE(state.isValid());
        QFile::setPermissions(state.path(), QFile::Permissions(0x7777));
        qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    // A file the child user may write.
    void writeShared(const QString& name, const QByteArray& bytes) const {
        writeAll(path(name), bytes);
        // 0x6666 gives read and write to all, so the unprivileged child can write the file in
        // place.
        QFile::setPermissions(path(name), QFile::Permissions(0x6666));
    }
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir dir;
    QTemporaryDir state;
};

// Saves a richList of `trains` trains to target from a child process and returns its status code;
// sizeLimit stays -1 unless the test wants the disk to fill.
int saveAsUser(const QString& target, int trains, long sizeLimit = -1) {
    return test::runInChild({true, sizeLimit}, [&] {
        auto list = test::richList(trains);
        return code(saveTrainDataFile(target, *list));
    });
}

} // namespace

TEST_F(FileFaultTest, ReadOnlyFileCannotBeLoadedOrSaved) {
    writeAll(path("ro.dat"), test::trainDataBytes(0, {}));
    QFile::setPermissions(path("ro.dat"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    // The child may read the file but not write it, and the load is still expected to report
    // CannotOpen.
    EXPECT_EQ(
        test::runInChild({true}, [&] { return code(loadTrainDataFile(path("ro.dat")).status); }),
        kCannotOpen);
    EXPECT_EQ(saveAsUser(path("ro.dat"), 2), kCannotWrite);
    // The refused save left the file's bytes as they were.
    EXPECT_EQ(readAll(path("ro.dat")), test::trainDataBytes(0, {}));
    writeAll(path("ro.zqt"), test::blockBytes(TrainRecord{}));
    QFile::setPermissions(path("ro.zqt"), QFile::ReadOwner | QFile::ReadOther);
    EXPECT_EQ(
        test::runInChild({true}, [&] { return code(loadSingleTrainFile(path("ro.zqt")).status); }),
        kCannotOpen);
}

TEST_F(FileFaultTest, WritableFileInReadOnlyFolderIsWrittenInPlace) {
    writeShared("in-place.dat", "old");
    // 0x5555 leaves read and execute only, so no new file, temporary copy or backup can be made in
    // the folder.
    QFile::setPermissions(dir.path(), QFile::Permissions(0x5555));
    EXPECT_EQ(saveAsUser(path("in-place.dat"), 2), kOk);
    QFile::setPermissions(dir.path(), QFile::Permissions(0x7777));
    // Two trains saved: a 12-byte header plus 3660 bytes per train, 7332 bytes.
    EXPECT_EQ(readAll(path("in-place.dat")).size(), 12 + 2 * 3660);
    EXPECT_FALSE(QFile::exists(path("in-place.dat.orz"))) << "the folder refused the backup";
}

TEST_F(FileFaultTest, FullDiskLeavesTheOldFileAndNoHalfBackup) {
    const QByteArray old = test::trainDataBytes(12, test::blockBytes(TrainRecord{}).repeated(12));
    writeShared("full.dat", old); // 43 932 bytes, more than the limit below
    // Twenty trains need 12 + 20 * 3660 = 73 212 bytes; the limit of 30 000 is also below the 43
    // 932-byte old file, so a full backup could not be written either.
    EXPECT_EQ(saveAsUser(path("full.dat"), 20, 30000), kWriteFailed);
    EXPECT_EQ(readAll(path("full.dat")), old);
    EXPECT_EQ(entries(), QStringList{"full.dat"}) << "no backup cut short, no temporary file left";
}

TEST_F(FileFaultTest, FullDiskKeepsAnExistingBackupAndTheOldSingleTrainFile) {
    writeShared("t.dat", "small");
    writeAll(path("t.dat.orz"), "first backup");
    // The failed save must leave an existing backup untouched, just as it leaves the file.
    EXPECT_EQ(saveAsUser(path("t.dat"), 20, 30000), kWriteFailed);
    EXPECT_EQ(readAll(path("t.dat")), "small");
    EXPECT_EQ(readAll(path("t.dat.orz")), "first backup");

    writeShared("t.zqt", "old train");
    // Under a 1000-byte limit the single train file cannot be written, as the expected WriteFailed
    // shows.
    EXPECT_EQ(test::runInChild({true, 1000},
                               [&] {
                                   TrainRecord r;
                                   return code(saveSingleTrainFile(path("t.zqt"), r));
                               }),
              kWriteFailed);
    EXPECT_EQ(readAll(path("t.zqt")), "old train");
}
