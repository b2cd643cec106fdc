// The advisory lock both programs take: another holder makes a save wait, then fail as Busy;
// a file replaced while waiting is locked in its new form.
#include "save/FileLock.h"
#include "ChildProcess.h"
#include "Fixtures.h"
#include "SaveScene.h"

#include <QFile>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zq::test {
namespace {

// Holds the file's lock in another process (as flock(1) or the other program would) until the
// returned pipe is closed.
pid_t holdLockElsewhere(const QByteArray& path, int& release) {
    int ready[2], done[2];
    if (::pipe(ready) != 0 || ::pipe(done) != 0)
        return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(done[1]);
        ::close(ready[0]);
        const int fd = ::open(path.constData(), O_RDONLY);
        char c = ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        (void)!::read(done[0], &c, 1);
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(done[0]);
    char c = 0;
    (void)!::read(ready[0], &c, 1);
    ::close(ready[0]);
    release = done[1];
    return c == 'y' ? pid : -1;
}

TEST(FileLock, AnotherHolderMakesItWaitThenGiveUp) {
    SaveScene s;
    const QByteArray f = QFile::encodeName(s.file("t.dat", 1));
    int release = -1;
    const pid_t holder = holdLockElsewhere(f, release);
    ASSERT_GT(holder, 0);
    SaveStatus status = SaveStatus::Ok;
    const auto start = std::chrono::steady_clock::now();
    FileLock lock = FileLock::acquire(f, 300, status);
    EXPECT_EQ(status, SaveStatus::Busy);
    EXPECT_FALSE(lock.held());
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
    // Released meanwhile: the waiter gets it.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ::close(release);
    });
    lock = FileLock::acquire(f, 5000, status);
    releaser.join();
    ::waitpid(holder, nullptr, 0);
    EXPECT_EQ(status, SaveStatus::Ok);
    EXPECT_TRUE(lock.held());
    // This process holding it, its own save does not wait for itself.
    auto list = s.newList();
    EXPECT_EQ(saveTrainDataFile(s.path("t.dat"), *list), FileStatus::Ok);
}

TEST(FileLock, AFileReplacedWhileWaitingIsLockedAsItIsNow) {
    SaveScene s;
    const QByteArray f = QFile::encodeName(s.file("t.dat", 1));
    int release = -1;
    const pid_t holder = holdLockElsewhere(f, release);
    ASSERT_GT(holder, 0);
    std::thread replacer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        writeAll(s.path("new.dat"), "new");
        ::rename(QFile::encodeName(s.path("new.dat")).constData(), f.constData());
        ::close(release);
    });
    SaveStatus status = SaveStatus::Ok;
    const FileLock lock = FileLock::acquire(f, 5000, status);
    replacer.join();
    ::waitpid(holder, nullptr, 0);
    ASSERT_EQ(status, SaveStatus::Ok);
    // The lock is on the new file: another taker of it has to wait.
    const int fd = ::open(f.constData(), O_RDONLY);
    EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0);
    ::close(fd);
}

} // namespace
} // namespace zq::test
