// Names of any length up to NAME_MAX, and names that are bytes rather than UTF-8.
#include "ChildProcess.h"
#include "Fixtures.h"
#include "SaveScene.h"
#include "save/FileName.h"
#include "save/SafeWrite.h"
#include "save/TempName.h"

#include <QFile>
#include <QTemporaryDir>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zq::test {
namespace {

TEST(SaveNames, TemporaryNamesFitAndAreKnownByTheNextSave) {
    for (const int length : {1, 10, 200, 233, 234, 250, 255}) {
        SCOPED_TRACE(length);
        const QByteArray name(length, 'n');
        const QByteArray temp = temporaryName(name);
        EXPECT_LE(temp.size(), NAME_MAX);
        EXPECT_LE(safetyCopyName(name).size(), NAME_MAX);
        EXPECT_TRUE(isTemporaryNameOf(temp, name));
        EXPECT_NE(temporaryName(name), temp) << "each temporary name is new";
        // A file whose name only starts the same is another file: its temporaries are not ours.
        EXPECT_FALSE(isTemporaryNameOf(temp, name + 'x'));
        EXPECT_FALSE(isTemporaryNameOf(temp.left(temp.size() - 1), name));
    }
}

// A name's bytes come back exactly from its text, whatever they are; UTF-8 names read as Qt
// reads them; two names that differ in a byte that is not UTF-8 stay two texts.
TEST(SaveNames, FileNamesKeepTheirBytes) {
    QByteArray everyByte;
    for (int b = 1; b < 256; ++b)
        everyByte += char(b);
    const QByteArray names[] = {"TrainData.dat",
                                "\xE5\x88\x97\xE8\xBB\x8A.dat", // UTF-8
                                "\x93\xFA\x96\x7B.dat",         // code page 932
                                "\xC3(",                        // a lead byte without its follower
                                "\xE0\x80\xAF",                 // an overlong form
                                "\xED\xB2\x80",                 // a surrogate written as UTF-8
                                "\xF4\x90\x80\x80",             // above U+10FFFF
                                "\xF0\x9F\x9A\x83 ok",          // a character beyond the BMP
                                "\xE5\x88",                     // cut short at the end
                                everyByte};
    for (const QByteArray& bytes : names) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        const QString name = fileNameFromBytes(bytes);
        EXPECT_EQ(fileNameBytes(name), bytes);
        EXPECT_FALSE(name.contains(QChar::ReplacementCharacter));
        if (QString::fromUtf8(bytes).toUtf8() == bytes) {
            EXPECT_EQ(name, QString::fromUtf8(bytes));
            EXPECT_EQ(readableFileName(name), name);
        }
    }
    EXPECT_NE(fileNameFromBytes("\x93\xFA\x96\x7B.dat"), fileNameFromBytes("\x93\xFA\x96\x7C.dat"));
    EXPECT_EQ(readableFileName(fileNameFromBytes("/d/\x93\xFA\x96\x7B.dat")),
              QStringLiteral("/d/\\x93\\xfa\\x96{.dat"));
}

// A 250-byte name can be made and replaced (not written in place), as can a name in code
// page 932 that is not UTF-8; the backup of a name that leaves no room for ".orz" is skipped.
// Each save's outcome is a bit of the result, for a save made in a child as another user.
int saveTwiceEach(const QByteArray& folder, const SaveScene& s) {
    const QByteArray names[] = {QByteArray(250, 'L') + ".dat", "\x83\x65\x83\x58\x83\x67.dat"};
    int faults = 0, bit = 1;
    for (const QByteArray& name : names) {
        const QByteArray path = folder + name;
        auto list = s.newList();
        const auto produce = [&](const ChunkSink& sink) { return writeTrainData(*list, sink); };
        struct stat st {};
        faults |=
            writeFileSafely(path, produce, {.oneTimeBackup = true}) != SaveStatus::Ok ? bit : 0;
        const ino_t first = ::stat(path.constData(), &st) == 0 ? st.st_ino : 0;
        faults |= writeFileSafely(path, produce, {.oneTimeBackup = true}) != SaveStatus::Ok
                      ? bit << 1
                      : 0;
        // Replaced by a new file, not written in place.
        faults |= ::stat(path.constData(), &st) != 0 || st.st_ino == first ? bit << 2 : 0;
        const bool backup = ::stat((path + ".orz").constData(), &st) == 0;
        faults |= backup != (name.size() + 4 <= NAME_MAX) ? bit << 3 : 0;
        bit <<= 4;
    }
    return faults;
}

// Listed by bytes: two files and one backup, nothing else.
void expectTwoFilesAndOneBackup(const QByteArray& folder) {
    int entries = 0;
    DIR* dir = ::opendir(folder.constData());
    ASSERT_NE(dir, nullptr);
    while (const dirent* e = ::readdir(dir))
        entries += e->d_name[0] != '.';
    ::closedir(dir);
    EXPECT_EQ(entries, 3);
}

// Qt's file dialog lists names with U+FFFD for their bytes that are not UTF-8: the name chosen
// there is matched back, by bytes, to the one entry it stands for, never guessed among several.
TEST(SaveNames, ADialogsLossyNameIsMatchedToItsOneFile) {
    const auto touch = [](const QByteArray& path) {
        const int fd = ::open(path.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0) << path.toStdString();
        ::close(fd);
    };
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    const RemovedByBytes cleanup{folder};
    const QString lossyFolder = dir.path();
    for (const char* name : {"\x93\xFA\x96\x7B.dat", "\x81\x40.dat", "\x82\x40.dat", "\x81.dat"})
        touch(folder + '/' + name);
    ASSERT_TRUE(::mkdir((folder + "/\x95\x94").constData(), 0700) == 0);
    touch(folder + "/\x95\x94/\x90\x56.zqt");
    const QString fffd = QString(QChar::ReplacementCharacter);
    const struct {
        QString lossy;
        QByteArray expected; // the name's bytes; empty when the choice is ambiguous
    } cases[] = {
        {lossyFolder + u'/' + fffd + fffd + fffd + QStringLiteral("{.dat"),
         folder + "/\x93\xFA\x96\x7B.dat"},
        {lossyFolder + u'/' + fffd + QStringLiteral("@.dat"), {}}, // \x81@ and \x82@
        {lossyFolder + u'/' + fffd + QStringLiteral(".dat"), folder + "/\x81.dat"},
        {lossyFolder + u'/' + fffd + fffd + u'/' + fffd + QStringLiteral("V.zqt"),
         folder + "/\x95\x94/\x90\x56.zqt"},
        {lossyFolder + u'/' + fffd + QStringLiteral("new.dat"), // a new name stays as typed
         folder + "/\xEF\xBF\xBDnew.dat"},
        {lossyFolder + QStringLiteral("/列車.dat"), folder + "/列車.dat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lossy.toStdString());
        QString ambiguous;
        const QString name = matchLossyFileName(c.lossy, ambiguous);
        if (c.expected.isEmpty()) {
            EXPECT_EQ(ambiguous, c.lossy);
            EXPECT_EQ(name, QString());
        } else {
            EXPECT_EQ(ambiguous, QString());
            EXPECT_EQ(fileNameBytes(name), c.expected);
            EXPECT_EQ(lossyFileName(name), c.lossy);
        }
    }
}

TEST(SaveNames, LongNamesAndNamesThatAreNotUtf8AreSavedAsGiven) {
    SaveScene s;
    const QByteArray folder = QFile::encodeName(s.dir.path()) + '/';
    EXPECT_EQ(saveTwiceEach(folder, s), 0);
    expectTwoFilesAndOneBackup(folder);
}

TEST(SaveNames, LongNamesAndNamesThatAreNotUtf8AreSavedAsGivenByAnUnprivilegedUser) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to become another user; the case above runs as this "
                        "unprivileged user already";
    SaveScene s; // its folders are open to every user
    const QByteArray folder = QFile::encodeName(s.dir.path()) + '/';
    EXPECT_EQ(runInChild({.asNobody = true}, [&] { return saveTwiceEach(folder, s); }), 0);
    expectTwoFilesAndOneBackup(folder);
}

} // namespace
} // namespace zq::test
