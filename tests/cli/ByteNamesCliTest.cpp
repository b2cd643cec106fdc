// File names that are not UTF-8 (code page 932 names from archives unpacked here) are used as
// given on the command line, through a real shell so that the names reach the tool as bytes.
#include "CliTestSupport.h"

#include <QFile>
#include <QProcess>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zq;
using namespace zq::test;

namespace {

const QByteArray kName1("\x93\xFA\x96\x7B.dat"); // 日本.dat in code page 932
const QByteArray kName2("\x93\xFA\x96\x7C.dat"); // differs from kName1 in its last byte

class ByteNamesCli : public CliTest {
  protected:
    void SetUp() override {
        file("t.dat", savedBytes({richRecord(1), richRecord(2), richRecord(3)}));
        // The same file under a code page 932 name, made by its bytes.
        writeBytesNamed(kName1, readAll(path("t.dat")));
    }

    // The temporary folder cannot remove names that are not UTF-8 itself.
    void TearDown() override {
        for (const QByteArray& name : names())
            ::unlink((folderBytes() + '/' + name).constData());
    }

    QByteArray folderBytes() const { return QFile::encodeName(path("")); }

    void writeBytesNamed(const QByteArray& name, const QByteArray& bytes) const {
        const QByteArray full = folderBytes() + '/' + name;
        std::FILE* f = std::fopen(full.constData(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), f),
                  std::size_t(bytes.size()));
        ASSERT_EQ(std::fclose(f), 0);
    }

    // The bytes of the file of that exact name, or a null array when there is none.
    QByteArray bytesNamed(const QByteArray& name) const {
        const QByteArray full = folderBytes() + '/' + name;
        std::FILE* f = std::fopen(full.constData(), "rb");
        if (!f)
            return QByteArray();
        QByteArray bytes("");
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
            bytes.append(buffer, qsizetype(n));
        std::fclose(f);
        return bytes;
    }

    // The names in the folder, as bytes.
    QList<QByteArray> names() const {
        QList<QByteArray> all;
        DIR* dir = ::opendir(folderBytes().constData());
        while (dirent* entry = dir ? ::readdir(dir) : nullptr)
            if (entry->d_name[0] != '.')
                all << QByteArray(entry->d_name);
        if (dir)
            ::closedir(dir);
        return all;
    }

    // Runs a shell line in the folder; $N1 and $N2 are the two code page 932 names.
    CliResult shell(const QString& line) const {
        QProcess process;
        process.setWorkingDirectory(path(""));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("CLI", ZQ_CLI_PATH);
        process.setProcessEnvironment(env);
        process.start("bash", {"-c", "N1=$(printf '\\x93\\xfa\\x96\\x7b.dat'); "
                                     "N2=$(printf '\\x93\\xfa\\x96\\x7c.dat'); " +
                                         line});
        CliResult r;
        if (!process.waitForFinished(60000))
            return r;
        r.exit = process.exitCode();
        r.outBytes = process.readAllStandardOutput();
        r.out = QString::fromUtf8(r.outBytes);
        r.err = QString::fromUtf8(process.readAllStandardError());
        return r;
    }
};

// Reading commands open the file of that name and say the same as for its UTF-8 twin.
TEST_F(ByteNamesCli, ReadingCommandsOpenTheNameAsGiven) {
    for (const char* command : {"list", "dump", "check"}) {
        SCOPED_TRACE(command);
        const CliResult r = shell(QStringLiteral("\"$CLI\" %1 \"$N1\"").arg(command));
        const CliResult twin = shell(QStringLiteral("\"$CLI\" %1 t.dat").arg(command));
        EXPECT_EQ(r.exit, twin.exit) << r.err.toStdString();
        EXPECT_NE(r.exit, 2) << r.err.toStdString();
        EXPECT_FALSE(r.out.isEmpty());
        EXPECT_EQ(r.out, QString(twin.out).replace("t.dat:", "\\x93\\xfa\\x96{.dat:"));
    }
}

// Messages show such a name readably, each byte that is not UTF-8 as \xNN, never a
// replacement character.
TEST_F(ByteNamesCli, MessagesShowTheBytesReadably) {
    TrainRecord bad;
    bad.trainType = 99;
    writeBytesNamed(kName2, savedBytes({bad}));
    const CliResult check = shell("\"$CLI\" check \"$N2\"");
    EXPECT_EQ(check.exit, 1);
    EXPECT_TRUE(check.out.startsWith("\\x93\\xfa\\x96|.dat: train 0")) << check.out.toStdString();

    const CliResult missing = shell("\"$CLI\" list \"$(printf 'x\\x93\\xfa.dat')\"");
    EXPECT_EQ(missing.exit, 2);
    EXPECT_TRUE(missing.err.startsWith("zqtrain-cli: x\\x93\\xfa.dat: cannot open: No such file"))
        << missing.err.toStdString();
    for (const CliResult& r : {check, missing}) {
        EXPECT_FALSE(r.out.contains(QChar::ReplacementCharacter));
        EXPECT_FALSE(r.err.contains(QChar::ReplacementCharacter));
    }
}

// Two exports to two such names are two files with exactly those names.
TEST_F(ByteNamesCli, WritingCommandsWriteTheNamesAsGiven) {
    const CliResult r = shell("\"$CLI\" extract \"$N1\" 0 -o \"${N1%.dat}.zqt\" && "
                              "\"$CLI\" extract \"$N1\" 1 -o \"${N2%.dat}.zqt\" && "
                              "\"$CLI\" resave t.dat \"$N2\" && "
                              "\"$CLI\" append \"$N1\" \"${N2%.dat}.zqt\"");
    ASSERT_EQ(r.exit, 0) << r.err.toStdString();
    EXPECT_EQ(bytesNamed("\x93\xFA\x96\x7B.zqt"), blockBytes(richRecord(1)));
    EXPECT_EQ(bytesNamed("\x93\xFA\x96\x7C.zqt"), blockBytes(richRecord(2)));
    EXPECT_EQ(bytesNamed(kName2), readAll(path("t.dat")));
    EXPECT_EQ(bytesNamed(kName1),
              savedBytes({richRecord(1), richRecord(2), richRecord(3), richRecord(2)}));
    EXPECT_EQ(bytesNamed(kName1 + ".orz"), readAll(path("t.dat"))) << "the one-time backup";
    for (const QByteArray& name : names())
        EXPECT_FALSE(name.contains("\xEF\xBF\xBD")) << name.toHex().toStdString();
    EXPECT_EQ(names().size(), 6);
}

// A new output in a folder whose name is not UTF-8, named relative to it as the working folder
// or through it, is written there; a missing folder is named readably.
TEST_F(ByteNamesCli, NewOutputsInAFolderThatIsNotUtf8) {
    const CliResult r = shell("mkdir \"${N1%.dat}\" && cd \"${N1%.dat}\" && "
                              "\"$CLI\" extract ../t.dat 0 -o a.zqt && cd .. && "
                              "\"$CLI\" extract t.dat 1 -o \"${N1%.dat}/b.zqt\"");
    ASSERT_EQ(r.exit, 0) << r.err.toStdString();
    EXPECT_EQ(bytesNamed("\x93\xFA\x96\x7B/a.zqt"), blockBytes(richRecord(1)));
    EXPECT_EQ(bytesNamed("\x93\xFA\x96\x7B/b.zqt"), blockBytes(richRecord(2)));
    ::unlink((folderBytes() + "/\x93\xFA\x96\x7B/a.zqt").constData());
    ::unlink((folderBytes() + "/\x93\xFA\x96\x7B/b.zqt").constData());
    ::rmdir((folderBytes() + "/\x93\xFA\x96\x7B").constData());

    const CliResult missing = shell("\"$CLI\" extract t.dat 0 -o \"${N2%.dat}/c.zqt\"");
    EXPECT_EQ(missing.exit, 2);
    EXPECT_TRUE(missing.err.contains("the folder " + path("") + "/\\x93\\xfa\\x96|: No such file"))
        << missing.err.toStdString();
}

} // namespace
