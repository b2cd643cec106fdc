// A save killed at each kind of write it does: afterwards the file is old or new, the backup
// absent or complete, what the kill left is cleaned up by the next save, and an interrupted
// write in place has left a copy of the old content that puts it back.
#include "ChildProcess.h"
#include "Fixtures.h"
#include "SaveScene.h"
#include "save/FaultPoint.h"
#include "save/SafetyCopy.h"
#include "save/SignalCleanup.h"

#include <QFile>
#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

namespace zq::test {
namespace {

FaultPoint g_killAt;
int g_killAtTime = 1; // the kill comes when the point is reached this many times
int g_reached = 0;

void killAtTheChosenPoint(FaultPoint point) {
    if (point == g_killAt && ++g_reached == g_killAtTime)
        ::raise(SIGKILL);
}

struct CrashCase {
    const char* name;
    FaultPoint point;
    bool hasBackup;   // a backup is there before the save
    bool hardLinked;  // a second name makes the save write in place
    bool interrupted; // the file may be changed: the save's copy of the old bytes is offered
    int time = 1;     // which time the point is reached that the kill comes at
    int trains = 90;  // in the save that is killed
};

void PrintTo(const CrashCase& c, std::ostream* os) {
    *os << c.name;
}

const CrashCase kCases[] = {
    {"BackupCopy", FaultPoint::BackupCopy, false, false, false},
    {"TemporaryFile", FaultPoint::TemporaryFile, true, false, false},
    {"NamedTemporaryFileBeforeItsRename", FaultPoint::BeforeRename, true, false, false},
    {"SafetyCopyBeforeWritingInPlace", FaultPoint::SafetyCopy, true, true, false},
    {"WriteInPlace", FaultPoint::InPlaceWrite, true, true, true},
    // The file is written in parts of 1,024 blocks, each made on a second thread while the part
    // before is written: the kill comes after the first part, with the second being made.
    {"WriteInPlaceWhileTheNextPartIsMade", FaultPoint::InPlaceWrite, true, true, true, 2, 2100},
};

class CrashPoint : public ::testing::TestWithParam<CrashCase> {};

TEST_P(CrashPoint, LeavesTheFileOldOrNewAndTheBackupWholeOrAbsent) {
    const CrashCase& c = GetParam();
    SaveScene s;
    const QString f = s.file("t.dat", 70);
    if (c.hasBackup)
        writeAll(f + ".orz", "the first backup");
    if (c.hardLinked) {
        ASSERT_EQ(::link(QFile::encodeName(f).constData(),
                         QFile::encodeName(s.path("other-name.dat")).constData()),
                  0);
    }
    g_killAt = c.point;
    g_killAtTime = c.time;
    const int died = runInChild({}, [&] {
        setFaultHook(killAtTheChosenPoint);
        auto list = richList(c.trains);
        saveTrainDataFile(f, *list);
        return 0; // the kill never came
    });
    ASSERT_EQ(died, -1) << "the save was not killed at " << c.name;

    const QByteArray now = readAll(f);
    if (c.interrupted) {
        EXPECT_NE(now, s.old) << "the kill came after the first piece written in place";
        const QByteArray copy = findSafetyCopy(QFile::encodeName(f));
        ASSERT_FALSE(copy.isEmpty()) << "the interrupted save's copy is found";
        EXPECT_EQ(readAll(QFile::decodeName(copy)), s.old);
        EXPECT_EQ(restoreSafetyCopy(QFile::encodeName(f)), SaveStatus::Ok);
        EXPECT_TRUE(findSafetyCopy(QFile::encodeName(f)).isEmpty());
    } else {
        EXPECT_TRUE(findSafetyCopy(QFile::encodeName(f)).isEmpty());
    }
    EXPECT_EQ(readAll(f), s.old);
    if (QFile::exists(f + ".orz")) {
        EXPECT_EQ(readAll(f + ".orz"), c.hasBackup ? QByteArray("the first backup") : s.old);
    }

    // The next save of the same file completes and removes whatever the kill left.
    auto list = s.newList();
    EXPECT_EQ(saveTrainDataFile(f, *list), FileStatus::Ok);
    EXPECT_EQ(readAll(f), s.fresh);
    EXPECT_EQ(readAll(f + ".orz"), c.hasBackup ? QByteArray("the first backup") : s.old);
    QStringList expected{"t.dat", "t.dat.orz"};
    if (c.hardLinked)
        expected.prepend("other-name.dat");
    EXPECT_EQ(s.entries(), expected);
}

INSTANTIATE_TEST_SUITE_P(Kill, CrashPoint, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Ctrl+C or a termination while the temporary file has a name: the tool's handler removes it.
TEST(SignalCleanup, InterruptedSaveRemovesItsNamedTemporaryFile) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        SaveScene s;
        const QString f = s.file("t.dat", 3);
        static int g_signal;
        g_signal = signal;
        const int ended = runInChild({}, [&] {
            removeTemporaryFilesOnSignals();
            setFaultHook([](FaultPoint point) {
                if (point == FaultPoint::BeforeRename)
                    ::raise(g_signal);
            });
            auto list = s.newList();
            saveTrainDataFile(f, *list);
            return 0;
        });
        EXPECT_EQ(ended, -1) << "ended by the signal";
        EXPECT_EQ(readAll(f), s.old);
        EXPECT_EQ(s.entries(), QStringList({"t.dat", "t.dat.orz"}));
    }
}

} // namespace
} // namespace zq::test
