// The tool's saves among other writers and signals: two appends at once lose nothing, Ctrl+C
// leaves no temporary file, an interrupted save's copy is named, standard output is no file.
#include "CliTestSupport.h"
#include "save/TempName.h"

#include <QDir>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace zq;
using namespace zq::test;

namespace {

class SaveSafetyCli : public CliTest {};

QProcess* startCli(const QStringList& args) {
    auto* p = new QProcess;
    p->start(QStringLiteral(ZQ_CLI_PATH), args);
    return p;
}

// Every append that reports success is in the file: never two successes with one lost.
TEST_F(SaveSafetyCli, TwoAppendsAtOnceLoseNoTrain) {
    const QString target = trains("TrainData.dat", {richRecord(0)});
    const QString one = trains("one.zqt", {richRecord(1)});
    const QString big = trains("big.dat", std::vector<TrainRecord>(2000, richRecord(2)));
    int expected = 1;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        std::unique_ptr<QProcess> a(startCli({"append", target, big}));
        std::unique_ptr<QProcess> b(startCli({"append", target, one}));
        ASSERT_TRUE(a->waitForFinished(60000) && b->waitForFinished(60000));
        ASSERT_EQ(a->exitCode(), 0) << a->readAllStandardError().toStdString();
        ASSERT_EQ(b->exitCode(), 0) << b->readAllStandardError().toStdString();
        expected += 2001;
        EXPECT_EQ(readAll(target).size(), 12 + qint64(expected) * 3660);
    }
}

// A writer that keeps the lock past the wait: the tool stops with a clear message and leaves
// the file alone.
TEST_F(SaveSafetyCli, AFileLockedTooLongIsLeftAloneWithAMessage) {
    const QString target = trains("TrainData.dat", {richRecord(0)});
    const QString one = trains("one.zqt", {richRecord(1)});
    const QByteArray before = readAll(target);
    const int fd = ::open(QFile::encodeName(target).constData(), O_RDONLY);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    const CliResult r = runCli({"append", target, one});
    ::close(fd);
    EXPECT_EQ(r.exit, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("kept this file locked"))) << r.err.toStdString();
    EXPECT_EQ(readAll(target), before);
}

// Interrupted while the new content is written (a large build), the tool removes its
// temporary file as it ends.
TEST_F(SaveSafetyCli, InterruptedSaveLeavesNoTemporaryFile) {
    const QString big = trains("big.dat", std::vector<TrainRecord>(30000, richRecord(2)));
    const QString target = trains("TrainData.dat", {richRecord(0)});
    const QByteArray before = readAll(target);
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        std::unique_ptr<QProcess> p(startCli({"append", target, big}));
        ASSERT_TRUE(p->waitForStarted());
        QThread::msleep(150); // while it reads or writes
        ::kill(pid_t(p->processId()), signal);
        p->waitForFinished(30000);
        EXPECT_TRUE(QDir(QFileInfo(target).path())
                        .entryList({".TrainData.dat~*"}, QDir::Files | QDir::Hidden)
                        .isEmpty());
        const QByteArray now = readAll(target);
        EXPECT_TRUE(now == before || now.size() == 12 + 30001 * 3660) << "old or new";
        writeAll(target, before);
    }
}

TEST_F(SaveSafetyCli, InterruptedInPlaceSaveIsNamedWithItsCopy) {
    const QString target = trains("TrainData.dat", {richRecord(0)});
    const QString one = trains("one.zqt", {richRecord(1)});
    const QString copy = path(QString::fromUtf8(safetyCopyName("TrainData.dat")));
    writeAll(copy, readAll(target));
    for (const QStringList& args :
         {QStringList{"append", target, one}, QStringList{"resave", target, path("out.dat")}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const CliResult r = runCli(args);
        EXPECT_EQ(r.exit, 2);
        EXPECT_TRUE(r.err.contains(QStringLiteral("a save of this file was interrupted")))
            << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(copy)) << r.err.toStdString();
    }
    EXPECT_FALSE(exists("out.dat"));
}

// "/dev/stdout" (or a link to it) where standard output is a regular file: refused, no backup.
TEST_F(SaveSafetyCli, StandardOutputIsNoOutputFile) {
    const QString source = trains("TrainData.dat", {richRecord(0)});
    const QString captured = file("captured.txt", "kept");
    ASSERT_TRUE(QFile::link("/dev/stdout", path("link-to-stdout")));
    for (const QString& out : {QStringLiteral("/dev/stdout"), path("link-to-stdout")}) {
        SCOPED_TRACE(out.toStdString());
        QProcess p;
        p.setStandardOutputFile(captured, QIODevice::Append);
        p.start(QStringLiteral(ZQ_CLI_PATH), {"resave", source, out});
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 2);
        EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains("standard output"));
        EXPECT_EQ(readAll(captured), "kept");
    }
    EXPECT_FALSE(QFile::exists("/dev/stdout.orz"));
    EXPECT_FALSE(exists("link-to-stdout.orz"));
}

// A device given as input is named as one, at once, instead of being read without end or
// called empty.
TEST_F(SaveSafetyCli, DeviceInputIsNamedAsOne) {
    ASSERT_TRUE(QFile::link("/dev/zero", path("zero.dat")));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socket, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketName = QFile::encodeName(path("s.dat"));
    ASSERT_LT(std::size_t(socketName.size()), sizeof(address.sun_path));
    std::memcpy(address.sun_path, socketName.constData(), std::size_t(socketName.size()));
    ASSERT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(socket); // the socket's name stays
    for (const QStringList& args :
         {QStringList{"list", "/dev/zero"}, QStringList{"dump", "/dev/null"},
          QStringList{"check", path("zero.dat")}, QStringList{"list", path("s.dat")},
          QStringList{"resave", "/dev/zero", path("o.dat")},
          QStringList{"build", "/dev/zero", "-o", path("o.dat")},
          QStringList{"build", path("s.dat"), "-o", path("o.dat")}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const CliResult r = runCli(args);
        EXPECT_EQ(r.exit, 2);
        EXPECT_TRUE(r.err.contains("is a device or a socket, not a file")) << r.err.toStdString();
    }
    EXPECT_FALSE(exists("o.dat"));
}

// build replaces an existing output that is not train data only when told so.
TEST_F(SaveSafetyCli, BuildReplacesOnlyTrainFilesUnlessForced) {
    const QString source = trains("TrainData.dat", {richRecord(0)});
    const CliResult dumped = runCli({"dump", source});
    ASSERT_EQ(dumped.exit, 0) << dumped.err.toStdString();
    const QString json = file("trains.json", dumped.outBytes);
    for (const char* name : {"notes.txt", "table.csv", "picture.png"}) {
        SCOPED_TRACE(name);
        const QString out = file(name, "not train data");
        CliResult r = runCli({"build", json, "-o", out});
        EXPECT_EQ(r.exit, 2);
        EXPECT_TRUE(r.err.contains("--force")) << r.err.toStdString();
        EXPECT_EQ(readAll(out), "not train data");
        r = runCli({"build", json, "-o", out, "--force"});
        EXPECT_EQ(r.exit, 0) << r.err.toStdString();
        EXPECT_EQ(readAll(out), readAll(source));
    }
    // A train data file is replaced as before.
    const QString other = trains("other.dat", {richRecord(1), richRecord(2)});
    EXPECT_EQ(runCli({"build", json, "-o", other}).exit, 0);
    EXPECT_EQ(readAll(other), readAll(source));
}

} // namespace
