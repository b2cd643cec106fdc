// File names that are not UTF-8 (code page 932 names from archives unpacked here): the session
// opens, saves, backs up, exports and imports the file of exactly those bytes, and names it
// readably in the title and its messages.
#include "SessionHarness.h"

#include "Fixtures.h"
#include "formats/SingleTrainFile.h"
#include "save/FileName.h"

#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <thread>

namespace zq::test {
namespace {

// The file's bytes, read under the name's exact bytes; empty when there is no such file.
QByteArray bytesOf(const QString& path) {
    std::ifstream in(fileNameBytes(path).toStdString(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    return QByteArray::fromStdString(bytes);
}

bool existsByBytes(const QByteArray& path) {
    struct stat st {};
    return ::stat(path.constData(), &st) == 0;
}

TEST_F(SessionTest, ANameThatIsNotUtf8IsKeptAndShownReadably) {
    const RemovedByBytes cleanup{QFile::encodeName(dir.path())};
    const struct {
        QByteArray stem; // the name's bytes without the extension
        QString readable;
    } cases[] = {
        {QByteArray("\x93\xFA\x96\x7B"), QStringLiteral("\\x93\\xfa\\x96{")}, // 日本 in CP932
        {QByteArray("列車\xFF"), QStringLiteral("列車\\xff")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.readable.toStdString());
        const QByteArray folder = QFile::encodeName(dir.path()) + '/';
        const QByteArray datBytes = folder + c.stem + ".dat";
        const QString dat = fileNameFromBytes(datBytes);
        writeTrainData(dat, 3);
        ASSERT_TRUE(existsByBytes(datBytes));
        const QByteArray original = bytesOf(dat);

        // Open: the file of those bytes, the title readable.
        if (ed.doc.dirty())
            ed.prompts.expectQuestion(Answer::No); // the last round's edits are not kept
        ed.load(dat);
        ASSERT_EQ(ed.doc.list()->count(), 3);
        EXPECT_EQ(ed.window.title, fileTitle(c.readable + QStringLiteral(".dat")));

        // Save: the same file, its backup beside it under the same bytes.
        ed.edit();
        ed.prompts.expectSaveFile(dat);
        EXPECT_TRUE(ed.session.saveCommand());
        EXPECT_TRUE(ed.prompts.allConsumed());
        EXPECT_EQ(bytesOf(fileNameFromBytes(datBytes + ".orz")), original);
        EXPECT_NE(bytesOf(dat), original);
        EXPECT_EQ(ed.window.title, fileTitle(c.readable + QStringLiteral(".dat")));

        // Changed by another program: the question names the file readably.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_EQ(saveTrainDataFile(dat, *richList(4)), FileStatus::Ok);
        ed.edit();
        ed.prompts.expectSaveFile(dat).expectQuestion(
            Answer::No, QStringLiteral("「%1.dat」は、読み込んだ後に他のプログラムで変更されてい"
                                       "ます。上書きしますか？")
                            .arg(c.readable));
        EXPECT_FALSE(ed.session.saveCommand());
        EXPECT_TRUE(ed.prompts.allConsumed());

        // Export and import a single train under such a name.
        const QByteArray zqtBytes = folder + c.stem + ".zqt";
        const QString zqt = fileNameFromBytes(zqtBytes);
        ed.select(1);
        ed.prompts.expectSaveFile(zqt);
        ed.session.exportCommand();
        EXPECT_TRUE(ed.prompts.allConsumed());
        ASSERT_TRUE(existsByBytes(zqtBytes));
        EXPECT_EQ(bytesOf(zqt), blockBytes(*ed.doc.list()->find(1)));
        ed.prompts.expectQuestion(Answer::No).expectOpenFile(zqt);
        ed.session.importCommand();
        EXPECT_TRUE(ed.prompts.allConsumed());
        ASSERT_EQ(ed.doc.list()->count(), 1);
        EXPECT_EQ(ed.window.title, fileTitle(c.readable + QStringLiteral(".zqt")));

        // A file handed over that does not exist is named readably.
        const QString missing = fileNameFromBytes(folder + c.stem + "-x.dat");
        ed.prompts.expectMessage(kOpenError + QStringLiteral("\n") + QString::fromUtf8(folder) +
                                 c.readable + QStringLiteral("-x.dat"));
        EXPECT_FALSE(ed.session.openFile(missing));
        EXPECT_TRUE(ed.prompts.allConsumed());

        // Two files handed over: the one opened is named readably.
        ed.prompts.expectMessage(QStringLiteral("一度に開けるファイルは1つです。「%1.dat」だけを開"
                                                "きました。")
                                     .arg(c.readable));
        ed.session.openFiles({dat, zqt});
        EXPECT_TRUE(ed.prompts.allConsumed());
        EXPECT_EQ(ed.doc.list()->count(), 4);

        // Added from files: the file read by its bytes, one that cannot be read named readably.
        ed.prompts.expectOpenFiles({dat, missing})
            .expectMessage(QStringLiteral("次のファイルは読み込めませんでした。列車は追加されて"
                                          "いません:\n%1-x.dat")
                               .arg(c.readable));
        ed.session.addTrainsFromFiles();
        EXPECT_TRUE(ed.prompts.allConsumed());
        EXPECT_EQ(ed.doc.list()->count(), 8);
    }
}

} // namespace
} // namespace zq::test
