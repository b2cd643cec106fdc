/*
 * Checks the single-train file: one 3660-byte train block written alone, with no header and no
 * backup, and loaded by taking the first block of whatever file is given. The tests compare it
 * with the matching block inside a train data file. They also load files whose lengths fall around
 * the block size, to show that only the length, not any header, decides what is read and whether
 * loading is refused.
 */
#include "formats/SingleTrainFile.h"
#include "Fixtures.h"
#include "formats/TrainDataFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zq;
using test::readAll;
using test::writeAll;

TEST(SingleTrainFileTest, ExportOfDefaultImportsAsDefault) {
    QTemporaryDir dir;
    const QString zqt = dir.filePath("one.zqt");
    TrainRecord r;
    ASSERT_EQ(saveSingleTrainFile(zqt, r), FileStatus::Ok);
    // A default record gives exactly one block of 3660 bytes, starting with the lead word 1 of the
    // golden block.
    EXPECT_EQ(readAll(zqt).size(), 3660);
    EXPECT_EQ(readAll(zqt).left(4), QByteArray("\x01\0\0\0", 4));
    const LoadResult loaded = loadSingleTrainFile(zqt);
    ASSERT_EQ(loaded.status, FileStatus::Ok);
    ASSERT_EQ(loaded.list->count(), 1);
    // The loaded list holds a single record equal to a fresh default, so nothing is lost or added
    // on the way.
    EXPECT_EQ(*loaded.list->find(0), TrainRecord{});
}

TEST(SingleTrainFileTest, ExportEqualsTheBlockInsideATrainDataFile) {
    QTemporaryDir dir;
    auto list = test::richList(3);
    ASSERT_EQ(saveSingleTrainFile(dir.filePath("t.zqt"), *list->find(1)), FileStatus::Ok);
    ASSERT_EQ(saveTrainDataFile(dir.filePath("t.dat"), *list), FileStatus::Ok);
    // Record 1 of the train data file starts after the 12-byte header and the 3660 bytes of record
    // 0, hence mid(12 + 3660, 3660).
    EXPECT_EQ(readAll(dir.filePath("t.zqt")), readAll(dir.filePath("t.dat")).mid(12 + 3660, 3660));
}

TEST(SingleTrainFileTest, OverwritingTakesNoBackup) {
    QTemporaryDir dir;
    const QString zqt = dir.filePath("t.zqt");
    writeAll(zqt, "old");
    TrainRecord r;
    ASSERT_EQ(saveSingleTrainFile(zqt, r), FileStatus::Ok);
    EXPECT_EQ(readAll(zqt).size(), 3660);
    // saveTrainDataFile keeps old contents as .orz, but this save replaces the three old bytes
    // with no backup.
    EXPECT_FALSE(QFile::exists(zqt + ".orz"));
}

TEST(SingleTrainFileTest, LengthDecidesWhatIsRead) {
    QTemporaryDir dir;
    const QString zqt = dir.filePath("t.zqt");
    const QByteArray block = test::blockBytes(test::richRecord(7));
    const QByteArray dat = test::trainDataBytes(1, block);
    // A train data file is not recognised here: its first 3660 bytes, header included, are taken
    // as the block, so its record comes out shifted by 12 bytes.
    const struct {
        const char* name;
        QByteArray bytes;
        FileStatus status;
    } cases[] = {
        {"exactly one block", block, FileStatus::Ok},
        {"longer file: first block only", block + block, FileStatus::Ok},
        {"a train data file: shifted by its header", dat, FileStatus::Ok},
        {"one byte short", block.left(3659), FileStatus::ShorterThanBlock},
        {"empty", QByteArray(), FileStatus::ShorterThanBlock},
    };
    for (const auto& c : cases) {
        writeAll(zqt, c.bytes);
        const LoadResult r = loadSingleTrainFile(zqt);
        ASSERT_EQ(r.status, c.status) << c.name;
        if (c.status != FileStatus::Ok)
            continue;
        TrainRecord expected;
        // The expected record is whatever the block reader makes of the case's first 3660 bytes,
        // so the loader must read exactly that range.
        readTrainBlock(ConstBlockSpan(reinterpret_cast<const unsigned char*>(c.bytes.data()), 3660),
                       expected);
        EXPECT_EQ(*r.list->find(0), expected) << c.name;
    }
    // A path that does not exist is an open failure, told apart from a file that is merely too
    // short.
    EXPECT_EQ(loadSingleTrainFile(dir.filePath("absent.zqt")).status, FileStatus::CannotOpen);
}
