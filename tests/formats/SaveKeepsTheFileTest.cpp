// A save changes nothing but the bytes of the file it replaces, a save that cannot complete
// leaves the old bytes, and no file makes the editor or the tool abort. Each case runs in a child
// process as an unprivileged user, since root ignores permissions and may give any owner.
#include "ChildProcess.h"
#include "Fixtures.h"
#include "SessionHarness.h"
#include "formats/TrainDataFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zq::test {
namespace {

// User and group ids the children take: kOwner owns the shared file, kMember reaches it only as a
// supplementary member of kGroup, and kNobody runs most saves.
constexpr unsigned kNobody = 65534, kOwner = 4001, kMember = 4002, kGroup = 4100;
// The count of the sparse file: its apparent size, 7.8 TB, matches it; it holds no data.
constexpr qint64 kHugeCount = 2147483647;
// The message the editor must show when the sparse file is opened under the memory limit.
const QString kOutOfMemory = QStringLiteral("メモリが足りないため、ファイルを読み書きできません");

int code(FileStatus s) {
    return int(s); // the status, through a child's exit code
}

struct stat statOf(const QString& path) {
    struct stat st {};
    // A failed stat is recorded as a test failure, and a zero-filled struct is returned.
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st;
}

void own(const QString& path, unsigned uid, unsigned gid, unsigned mode) {
    // ASSERT in a void helper returns from this helper only, so the caller goes on after a failure
    // has been recorded.
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), uid, gid), 0) << path.toStdString();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

// Runs one of the attr or acl tools; its standard output.
QString tool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    // A tool that fails or times out fails the test, but its output is still returned for the
    // checks that follow.
    EXPECT_TRUE(p.waitForFinished(10000)) << program.toStdString() << " did not run";
    EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ": "
                               << p.readAllStandardError().toStdString();
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// Holds one case's temporary folder and the bytes and stat of the file that case prepares; file()
// and sparse() set it up, and expectNewBytes() checks the result.
struct Scene {
    QTemporaryDir dir;
    QByteArray old;   // the file's bytes before the save
    QByteArray saved; // the bytes the save writes
    struct stat before {};

    QString path(const QString& name) const { return dir.filePath(name); }
    // A train data file of `trains` trains, given to a user with a mode.
    QString file(const QString& name, int trains, unsigned uid, unsigned gid, unsigned mode) {
        // Cleared because a case may call file() more than once, as the full-disk case does for 3
        // and 12 trains.
        old.clear();
        auto list = richList(trains);
        writeTrainData(*list, [&](const char* data, qint64 size) {
            old.append(data, size);
            return true;
        });
        writeAll(path(name), old);
        own(path(name), uid, gid, mode);
        // Kept so a case can check afterwards that the name still leads to the same inode.
        before = statOf(path(name));
        return path(name);
    }
    // The list the child saves, and the bytes it must leave.
    static std::unique_ptr<TrainList> newList() { return richList(20); }
    void expectNewBytes(const QString& name) {
        // Built from a fresh newList(), the same list that saveAs and the hard-link child save.
        QByteArray expected;
        auto list = newList();
        writeTrainData(*list, [&](const char* data, qint64 size) {
            expected.append(data, size);
            return true;
        });
        EXPECT_EQ(readAll(path(name)), expected);
    }
    QString sparse(const QString& name) {
        writeAll(path(name), trainDataBytes(std::int32_t(kHugeCount), QByteArray()));
        QFile f(path(name));
        // Only the header was written; resize extends the file to the size that 2147483647 trains
        // of 3660 bytes would take, without writing them.
        EXPECT_TRUE(f.resize(kTrainDataHeaderSize + kHugeCount * 3660));
        own(path(name), kNobody, kNobody, 0666);
        return path(name);
    }
};

int saveAs(const ChildOptions& user, const QString& target, long sizeLimit = -1) {
    ChildOptions options = user;
    options.fileSizeLimit = sizeLimit;
    return runInChild(options, [&] {
        auto list = Scene::newList();
        return code(saveTrainDataFile(target, *list));
    });
}

// Only asNobody is set; the other options keep their defaults.
const ChildOptions kAsNobody{.asNobody = true};

struct FaultCase {
    const char* name;
    std::function<void(Scene&)> run; // sets the scene up, runs the child, checks what it left
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

const FaultCase kCases[] = {
    {"InPlaceSaveOnAFullDiskPutsTheOldBytesBack",
     [](Scene& s) {
         // The folder refuses new files, so the file is written over; the disk fills past 30,000
         // bytes, beyond the end of the old file or inside it.
         for (const int trains : {3, 12}) {
             SCOPED_TRACE(trains);
             // Write access is given back at the start of each round so file() can create the
             // file, then taken away so the save has to write over it.
             own(s.dir.path(), 0, 0, 0777);
             const QString f = s.file("in-place.dat", trains, kNobody, kNobody, 0644);
             own(s.dir.path(), 0, 0, 0555);
             // Three trains make 10 992 bytes and twelve make 43 932, so the 73 212 bytes of the
             // new file run out past the old end in the first round and inside it in the second.
             EXPECT_EQ(saveAs(kAsNobody, f, 30000), code(FileStatus::WriteFailed));
             EXPECT_EQ(readAll(f), s.old);
             // No temporary or backup file is left in the folder.
             EXPECT_EQ(QDir(s.dir.path()).entryList(QDir::Files | QDir::Hidden),
                       QStringList{"in-place.dat"});
         }
     }},
    {"GroupMemberSavingAnotherUsersFileKeepsOwnerAndGroup",
     [](Scene& s) {
         own(s.dir.path(), kOwner, kGroup, 0775);
         const QString f = s.file("shared.dat", 2, kOwner, kGroup, 0664);
         // kMember writes only through its group membership; the save must succeed without making
         // the file its own.
         EXPECT_EQ(saveAs({.uid = int(kMember), .gid = int(kMember), .groups = {kGroup}}, f),
                   code(FileStatus::Ok));
         s.expectNewBytes("shared.dat");
         const struct stat after = statOf(f);
         EXPECT_EQ(after.st_uid, kOwner);
         EXPECT_EQ(after.st_gid, kGroup);
         // 07777 keeps the permission, set-id and sticky bits and drops the file type.
         EXPECT_EQ(after.st_mode & 07777, 0664u);
         // The owner can still open it, as the editor does, for reading and writing.
         EXPECT_EQ(runInChild({.uid = int(kOwner), .gid = int(kOwner)},
                              [&] { return code(loadTrainDataFile(f).status); }),
                   code(FileStatus::Ok));
     }},
    {"TwoHardLinksBothSeeTheNewContent",
     [](Scene& s) {
         const QString f = s.file("a.dat", 2, kNobody, kNobody, 0644);
         ASSERT_EQ(::link(QFile::encodeName(f).constData(),
                          QFile::encodeName(s.path("b.dat")).constData()),
                   0);
         EXPECT_EQ(saveAs(kAsNobody, f), code(FileStatus::Ok));
         s.expectNewBytes("b.dat");
         // Both names still lead to the inode recorded before the save, so the new bytes went into
         // the same file.
         EXPECT_EQ(statOf(f).st_ino, s.before.st_ino);
         EXPECT_EQ(statOf(s.path("b.dat")).st_ino, s.before.st_ino);
     }},
    {"HardLinkedFileLargerThanTheMemoryLeftIsStillWrittenInPlace",
     [](Scene& s) {
         // Its old bytes do not fit in memory, so they are kept in a safety copy beside it.
         const QString f = s.path("big.dat");
         // 40 << 20 is 40 MiB, more than the address-space limit set in the child.
         writeAll(f, QByteArray(40 << 20, 'x'));
         own(f, kNobody, kNobody, 0644);
         ASSERT_EQ(::link(QFile::encodeName(f).constData(),
                          QFile::encodeName(s.path("big2.dat")).constData()),
                   0);
         const int status = runInChild(kAsNobody, [&] {
             auto list = Scene::newList();
             // Set after the list is built, so only the save runs under the 24 MiB limit.
             limitAddressSpace(qint64(24) << 20);
             return code(saveTrainDataFile(f, *list));
         });
         EXPECT_EQ(status, code(FileStatus::Ok));
         s.expectNewBytes("big2.dat");
         // The safety copy big.dat.orz is left beside the file after the save.
         EXPECT_EQ(QDir(s.dir.path()).entryList(QDir::Files | QDir::Hidden),
                   QStringList({"big.dat", "big.dat.orz", "big2.dat"}));
     }},
    {"ExtendedAttributeAndAclEntryStay",
     [](Scene& s) {
         const QString f = s.file("x.dat", 2, kNobody, kNobody, 0640);
         tool("setfattr", {"-n", "user.origin", "-v", "game", f});
         tool("setfacl", {"-m", QStringLiteral("u:%1:rw").arg(kOwner), f});
         const QString acl = tool("getfacl", {"--omit-header", "--numeric", f});
         const unsigned mode = statOf(f).st_mode & 07777;
         EXPECT_EQ(saveAs(kAsNobody, f), code(FileStatus::Ok));
         s.expectNewBytes("x.dat");
         EXPECT_EQ(tool("getfattr", {"--only-values", "-n", "user.origin", f}), "game");
         EXPECT_EQ(tool("getfacl", {"--omit-header", "--numeric", f}), acl);
         // Shows the ACL entry was really set, so the comparison above checks something.
         EXPECT_TRUE(acl.contains(QStringLiteral("user:%1:rw-").arg(kOwner))) << acl.toStdString();
         // The mode is compared as well, since an ACL with named entries shows its mask in the
         // group bits.
         EXPECT_EQ(statOf(f).st_mode & 07777, mode);
     }},
    {"SparseFileInTheEditorIsRefusedAndTheOldDocumentStays",
     [](Scene& s) {
         const QString good = s.file("good.dat", 2, kNobody, kNobody, 0666);
         const QString huge = s.sparse("huge.dat");
         const int failed = runInChild(kAsNobody, [&] {
             Editor ed;
             ed.prompts.checkLeftoversOnDestruction(false);
             ed.load(good);
             // Kept to check afterwards that the document still holds the same list object with
             // its two trains.
             const TrainList* list = ed.doc.list();
             const QString title = ed.window.title;
             // The limit comes after good.dat is loaded, so only the attempt to open the huge file
             // runs short of memory.
             limitAddressSpace(qint64(256) << 20);
             // The prompts the child must meet: a question answered No, the open dialog returning
             // the huge file, then the out-of-memory message.
             ed.prompts.expectQuestion(Answer::No).expectOpenFile(huge).expectMessage(kOutOfMemory);
             ed.edit();
             ed.session.loadCommand();
             // Each failed check sets its own bit (1 prompts, 2 list, 4 dirty state and path, 8
             // count label), so a result such as 6 names the list and document checks, and 0 means
             // all passed.
             return (ed.prompts.allConsumed() ? 0 : 1) |
                    (ed.doc.list() == list && list->count() == 2 ? 0 : 2) |
                    (ed.doc.dirty() && ed.session.datPath() == good ? 0 : 4) |
                    (ed.window.countLabel == countText(2) ? 0 : 8);
         });
         EXPECT_EQ(failed, 0);
     }},
    {"SparseFileInTheToolIsRefusedAndNothingWritten",
     [](Scene& s) {
#if defined(__SANITIZE_ADDRESS__)
         GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit allows";
#endif
         const QString huge = s.sparse("huge.dat");
         const QString good = s.file("good.dat", 1, kNobody, kNobody, 0666);
         const QString out = s.path("out.zqt");
         const QByteArray err = QFile::encodeName(s.path("err.txt"));
         // The huge file is the only input, the first of two, the source of append and the target
         // of append.
         const QStringList commands[] = {{"resave", huge, out},
                                         {"diff", huge, good},
                                         {"extract", huge, "0", "-o", out},
                                         {"append", good, huge},
                                         {"append", huge, good}};
         for (const QStringList& args : commands) {
             SCOPED_TRACE(args.join(' ').toStdString());
             const int exit = runInChild(kAsNobody, [&] {
                 // Standard error goes to err.txt so the message can be read after exec; 124, 125
                 // and 126 mark setup failures, kept apart from the tool's own exit 2.
                 const int fd = ::open(err.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
                 if (fd < 0 || ::dup2(fd, 2) < 0)
                     return 124;
                 // A 1 GiB address-space limit, 1 << 30 bytes, far below what 2147483647 trains of
                 // 3660 bytes would need.
                 const rlimit lim{rlim_t(1) << 30, rlim_t(1) << 30};
                 if (setrlimit(RLIMIT_AS, &lim) != 0)
                     return 125;
                 std::vector<QByteArray> bytes{"zqtrain-cli"};
                 for (const QString& a : args)
                     bytes.push_back(QFile::encodeName(a));
                 // The QByteArrays are all in place before their data() pointers are taken, so the
                 // pointers stay valid through execv.
                 std::vector<char*> argv;
                 for (QByteArray& b : bytes)
                     argv.push_back(b.data());
                 argv.push_back(nullptr);
                 ::execv(ZQ_CLI_PATH, argv.data());
                 // execv returns only when it could not start the tool.
                 return 126;
             });
             EXPECT_EQ(exit, 2);
             const QString message = QString::fromUtf8(readAll(s.path("err.txt")));
             EXPECT_TRUE(message.contains(huge + ": its count says 2147483647 trains, more than "
                                                 "fit in the memory available"))
                 << message.toStdString();
             // Nothing was written: no output file, good.dat unchanged and no backup beside it,
             // even when good.dat is the target of append.
             EXPECT_FALSE(QFile::exists(out));
             EXPECT_EQ(readAll(good), s.old);
             EXPECT_FALSE(QFile::exists(good + ".orz"));
         }
     }},
};

class SaveKeepsTheFile : public ::testing::TestWithParam<FaultCase> {};

TEST_P(SaveKeepsTheFile, AsAUserMeetsIt) {
    // Taking other users' ids and giving files to other owners need root.
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to act as other users";
    Scene scene;
    ASSERT_TRUE(scene.dir.isValid());
    // Root owns the folder with mode 0777 so every child user may create files in it.
    own(scene.dir.path(), 0, 0, 0777);
    GetParam().run(scene);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveKeepsTheFile, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zq::test
