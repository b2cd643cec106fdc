// A power cut during and right after a save, on an ext4 file system in a loop-mounted image
// that is shut down without flushing its log, then mounted again: the file is old or new, the
// backup complete or absent, and a save that returned is on disk.
#include "ChildProcess.h"
#include "Fixtures.h"
#include "SaveScene.h"
#include "save/FaultPoint.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace zq::test {
namespace {

// From the kernel's ext4 header, which Debian does not install.
constexpr unsigned long kShutdown = _IOR('X', 125, unsigned int);
constexpr unsigned int kNoLogFlush = 2;

bool run(const QString& program, const QStringList& args, QString* why = nullptr) {
    QProcess p;
    p.start(program, args);
    const bool ok =
        p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!ok && why)
        *why = program + ": " + QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    return ok;
}

// An ext4 image mounted on a folder for the test's duration.
class Ext4Image {
  public:
    Ext4Image() {
        image_ = tmp_.filePath("disk.img");
        mountPoint_ = tmp_.filePath("mnt");
        QDir().mkdir(mountPoint_);
        QFile f(image_);
        if (!f.open(QIODevice::WriteOnly) || !f.resize(qint64(64) << 20)) {
            why_ = "cannot make the image";
            return;
        }
        f.close();
        if (run("mkfs.ext4", {"-q", "-F", image_}, &why_))
            mounted_ = mount();
    }
    ~Ext4Image() {
        if (mounted_)
            run("umount", {mountPoint_});
    }
    bool mounted() const { return mounted_; }
    const QString& why() const { return why_; }
    QString path(const QString& name) const { return mountPoint_ + '/' + name; }

    // Cuts the power: what was not flushed is lost; then mounts the image again.
    bool cutAndRemount() {
        const int fd = ::open(QFile::encodeName(mountPoint_).constData(), O_RDONLY);
        unsigned int flags = kNoLogFlush;
        const bool cut = fd >= 0 && ::ioctl(fd, kShutdown, &flags) == 0;
        if (fd >= 0)
            ::close(fd);
        mounted_ = !run("umount", {mountPoint_}, &why_);
        return cut && !mounted_ && (mounted_ = mount());
    }

  private:
    bool mount() { return run("mount", {"-o", "loop", image_, mountPoint_}, &why_); }

    QTemporaryDir tmp_;
    QString image_, mountPoint_, why_;
    bool mounted_ = false;
};

void syncAll() {
    ::sync();
}

struct CutCase {
    const char* name;
    int point; // the fault point at which the power goes, or -1: right after the save
};

void PrintTo(const CutCase& c, std::ostream* os) {
    *os << c.name;
}

const CutCase kCuts[] = {
    {"DuringTheBackup", int(FaultPoint::BackupCopy)},
    {"DuringTheTemporaryFile", int(FaultPoint::TemporaryFile)},
    {"BeforeTheRename", int(FaultPoint::BeforeRename)},
    {"RightAfterTheSave", -1},
};

class PowerCut : public ::testing::TestWithParam<CutCase> {};

int g_cutAt;
QByteArray g_mountPoint;

TEST_P(PowerCut, LeavesTheFileOldOrNewAndTheBackupWholeOrAbsent) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to mount a loop device";
    Ext4Image disk;
    if (!disk.mounted())
        GTEST_SKIP() << "no ext4 image on a loop device here: " << disk.why().toStdString();
    SaveScene s; // for its lists; the file lies on the image
    s.old = bytesOf(*richList(70));
    const QString f = disk.path("TrainData.dat");
    writeAll(f, s.old);
    syncAll();
    g_cutAt = GetParam().point;
    g_mountPoint = QFile::encodeName(disk.path(""));
    const int saved = runInChild({}, [&] {
        setFaultHook([](FaultPoint point) {
            if (int(point) != g_cutAt)
                return;
            const int fd = ::open(g_mountPoint.constData(), O_RDONLY);
            unsigned int flags = kNoLogFlush;
            ::ioctl(fd, kShutdown, &flags);
            ::_exit(9);
        });
        auto list = s.newList();
        return int(saveTrainDataFile(f, *list));
    });
    ASSERT_EQ(saved, GetParam().point < 0 ? 0 : 9);
    ASSERT_TRUE(disk.cutAndRemount()) << disk.why().toStdString();
    const QByteArray now = readAll(f);
    if (GetParam().point < 0) {
        EXPECT_EQ(now, s.fresh) << "a save that returned is on disk";
    } else {
        EXPECT_TRUE(now == s.old || now == s.fresh) << "old or new, " << now.size() << " bytes";
    }
    if (QFile::exists(f + ".orz") || GetParam().point < 0) {
        EXPECT_EQ(readAll(f + ".orz"), s.old) << "the backup is complete or absent";
    }
}

INSTANTIATE_TEST_SUITE_P(Ext4, PowerCut, ::testing::ValuesIn(kCuts),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zq::test
