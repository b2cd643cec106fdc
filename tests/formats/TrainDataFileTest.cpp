/*
 * Exercises the train data file: a 12-byte header starting with TRDT, then one 3660-byte block per
 * train. Saving writes the blocks in parts through writeTrainData and keeps the first contents of
 * an existing path as a .orz backup beside the name saved. It writes through symbolic links and
 * keeps the target's permissions. Loading checks the count against the file's length and against
 * memory before reading, and returns a list only when the status is Ok. Each test works in its own
 * temporary folder from the fixture.
 */
#include "formats/TrainDataFile.h"
#include "Fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zq;
using test::readAll;
using test::writeAll;

namespace {
// Gives each test a fresh temporary folder, removed with the fixture, and a path inside it that
// defaults to TrainData.dat.
class TrainDataFileTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString path(const QString& name = "TrainData.dat") const { return dir.filePath(name); }
};
} // namespace

TEST_F(TrainDataFileTest, EmptyListIsTwelveBytes) {
    TrainList empty;
    ASSERT_EQ(saveTrainDataFile(path(), empty), FileStatus::Ok);
    // With no trains only the header is written: the tag, then eight zero bytes.
    EXPECT_EQ(readAll(path()), QByteArray("TRDT\0\0\0\0\0\0\0\0", 12));
    EXPECT_FALSE(QFile::exists(path() + ".orz")) << "a new path takes no backup";
}

TEST_F(TrainDataFileTest, TwoDefaultRecordsRoundTrip) {
    TrainList list;
    list.appendNew();
    list.appendNew();
    ASSERT_EQ(saveTrainDataFile(path(), list), FileStatus::Ok);
    // The length is the header plus one block per record: 12 + 2 * 3660 = 7332.
    EXPECT_EQ(readAll(path()).size(), 12 + 2 * 3660);
    const LoadResult loaded = loadTrainDataFile(path());
    ASSERT_EQ(loaded.status, FileStatus::Ok);
    ASSERT_EQ(loaded.list->count(), 2);
    EXPECT_EQ(*loaded.list->find(0), TrainRecord{});
    EXPECT_EQ(*loaded.list->find(1), TrainRecord{});
}

TEST_F(TrainDataFileTest, RichFileIsReproducedByteForByte) {
    auto list = test::richList(5);
    ASSERT_EQ(saveTrainDataFile(path("a.dat"), *list), FileStatus::Ok);
    const LoadResult loaded = loadTrainDataFile(path("a.dat"));
    ASSERT_EQ(loaded.status, FileStatus::Ok);
    ASSERT_EQ(saveTrainDataFile(path("b.dat"), *loaded.list), FileStatus::Ok);
    // Saving what was loaded reproduces the first file exactly, so no field is dropped or changed
    // on the way through.
    EXPECT_EQ(readAll(path("b.dat")), readAll(path("a.dat")));
}

TEST_F(TrainDataFileTest, BackupIsTakenOnceAndNeverReplaced) {
    writeAll(path(), "original bytes");
    TrainList list;
    list.appendNew();
    ASSERT_EQ(saveTrainDataFile(path(), list), FileStatus::Ok);
    // The first save over an existing file keeps its old bytes as .orz. The second save leaves
    // that backup alone, although the file then held the first save's output.
    EXPECT_EQ(readAll(path() + ".orz"), "original bytes");
    list.appendNew();
    ASSERT_EQ(saveTrainDataFile(path(), list), FileStatus::Ok);
    EXPECT_EQ(readAll(path() + ".orz"), "original bytes");
    EXPECT_EQ(readAll(path()).size(), 12 + 2 * 3660);
}

TEST_F(TrainDataFileTest, ForeignHeaderLoadsAsIfItWereTrdt) {
    const QByteArray blocks = test::blockBytes(test::richRecord(4));
    // The same block behind a header tagged ABCD, compared with the same block behind a TRDT
    // header.
    writeAll(path("odd.dat"), test::trainDataBytes(1, blocks, "ABCD", 7));
    writeAll(path("good.dat"), test::trainDataBytes(1, blocks));
    const LoadResult odd = loadTrainDataFile(path("odd.dat"));
    const LoadResult good = loadTrainDataFile(path("good.dat"));
    ASSERT_EQ(odd.status, FileStatus::Ok);
    EXPECT_EQ(*odd.list->find(0), *good.list->find(0));
}

TEST_F(TrainDataFileTest, BadFilesAreRefusedOrEmptyAtOnce) {
    const QByteArray block = test::blockBytes(TrainRecord{});
    // A list exists exactly when the status is Ok. A count of zero or below loads as an empty
    // list, a count the bytes cannot hold is ShorterThanCount, and bytes after the last block are
    // ignored.
    const struct {
        const char* name;
        QByteArray bytes;
        FileStatus status;
        int count;
    } cases[] = {
        {"empty file", QByteArray(), FileStatus::ShorterThanCount, 0},
        {"short header", QByteArray("TRDT\0\0", 6), FileStatus::ShorterThanCount, 0},
        {"count 0", test::trainDataBytes(0, block), FileStatus::Ok, 0},
        {"negative count", test::trainDataBytes(-5, block), FileStatus::Ok, 0},
        {"huge count, header only", test::trainDataBytes(2147483647, {}),
         FileStatus::ShorterThanCount, 0},
        {"count 2, one block", test::trainDataBytes(2, block), FileStatus::ShorterThanCount, 0},
        {"count 1, block cut short", test::trainDataBytes(1, block.left(3000)),
         FileStatus::ShorterThanCount, 0},
        {"count 1, extra bytes after", test::trainDataBytes(1, block + "tail"), FileStatus::Ok, 1},
    };
    for (const auto& c : cases) {
        writeAll(path("bad.dat"), c.bytes);
        const LoadResult r = loadTrainDataFile(path("bad.dat"));
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(r.list != nullptr, c.status == FileStatus::Ok) << c.name;
        if (r.list) {
            EXPECT_EQ(r.list->count(), c.count) << c.name;
        }
    }
}

TEST_F(TrainDataFileTest, MissingFileOrFolderIsAnOpenFailureThatSaysWhy) {
    const LoadResult absent = loadTrainDataFile(path("absent.dat"));
    EXPECT_EQ(absent.status, FileStatus::CannotOpen);
    EXPECT_FALSE(absent.reason.isEmpty());
    EXPECT_FALSE(QFile::exists(path("absent.dat"))) << "loading must not create the file";
    // A folder given as the path also fails to open.
    EXPECT_EQ(loadTrainDataFile(dir.path()).status, FileStatus::CannotOpen);
    TrainList list;
    EXPECT_EQ(saveTrainDataFile(path("no/such/folder.dat"), list), FileStatus::CannotWrite);
}

TEST_F(TrainDataFileTest, SymbolicLinkStaysALinkAndPermissionsStay) {
    writeAll(path("real.dat"), "old");
    QFile::setPermissions(path("real.dat"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    ASSERT_TRUE(QFile::link(path("real.dat"), path("link.dat")));
    TrainList list;
    list.appendNew();
    ASSERT_EQ(saveTrainDataFile(path("link.dat"), list), FileStatus::Ok);
    EXPECT_TRUE(QFileInfo(path("link.dat")).isSymLink());
    EXPECT_EQ(readAll(path("real.dat")).size(), 12 + 3660);
    // The mask 0x7077 keeps the owner, group and other bits and drops Qt's user bits, which depend
    // on who runs the test.
    EXPECT_EQ(QFile::permissions(path("real.dat")) & 0x7077, // owner, group, other
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    // The backup is named after the link, not after its target.
    EXPECT_EQ(readAll(path("link.dat.orz")), "old");
}

// A sparse file whose size matches a count of 2,147,483,647: its trains would need terabytes,
// so it is refused at once rather than read, whatever limits the process runs under.
TEST_F(TrainDataFileTest, TrainsThatCannotFitInMemoryAreRefusedAtOnce) {
    // 2147483647 blocks of 3660 bytes come to about 7.86 TB; resizing makes the length match
    // without writing any of them.
    const qint64 count = 2147483647;
    writeAll(path("sparse.dat"), test::trainDataBytes(std::int32_t(count), {}));
    QFile file(path("sparse.dat"));
    ASSERT_TRUE(file.resize(kTrainDataHeaderSize + count * 3660));
    const LoadResult r = loadTrainDataFile(path("sparse.dat"));
    // The length agrees with the count, so the refusal is OutOfMemory rather than
    // ShorterThanCount.
    EXPECT_EQ(r.status, FileStatus::OutOfMemory);
    EXPECT_EQ(r.list, nullptr);
}

// Links are written through: a chain of links, a relative link, and a dangling link whose
// target is created; every link stays a link.
TEST_F(TrainDataFileTest, LinksAreWrittenThroughWhateverTheirKind) {
    TrainList list;
    list.appendNew();
    const QByteArray saved = test::trainDataBytes(1, test::blockBytes(TrainRecord{}));
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    writeAll(path("sub/real.dat"), "old");
    // The relative target is resolved from the link's folder, so relative.dat points at
    // sub/real.dat, and chain.dat reaches it through two links.
    ASSERT_TRUE(QFile::link("sub/real.dat", path("relative.dat")));
    ASSERT_TRUE(QFile::link(path("relative.dat"), path("chain.dat")));
    // dangling.dat points at a file not yet made; saving through it must create sub/new.dat.
    ASSERT_TRUE(QFile::link("sub/new.dat", path("dangling.dat")));
    for (const char* name : {"chain.dat", "dangling.dat"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(saveTrainDataFile(path(name), list), FileStatus::Ok);
        EXPECT_TRUE(QFileInfo(path(name)).isSymLink());
    }
    EXPECT_TRUE(QFileInfo(path("relative.dat")).isSymLink());
    EXPECT_EQ(readAll(path("sub/real.dat")), saved);
    EXPECT_EQ(readAll(path("sub/new.dat")), saved);
    // Only the two targets remain in sub, hidden files included, so no temporary file from the
    // writing is left behind.
    EXPECT_EQ(QDir(path("sub")).entryList(QDir::Files | QDir::Hidden),
              QStringList({"new.dat", "real.dat"}));  // no temporary file left
    EXPECT_EQ(readAll(path("chain.dat.orz")), "old"); // the backup lies beside the name saved
}

// The blocks are made a few megabytes at a time, each part ahead of its writing: every block
// lands in its place, with its record's patternCount brought up to date in the list, whether
// the list ends on a part's edge or beside it.
TEST_F(TrainDataFileTest, BlocksOfManyPartsAreWrittenInOrder) {
    // Counts on both sides of the 1024-block part, and one list that ends five blocks into its
    // fourth part.
    for (const int count : {1023, 1024, 1025, 3 * 1024 + 5}) {
        SCOPED_TRACE(count);
        auto list = test::richList(count);
        QByteArray blocks;
        for (std::int32_t i = 0; i < count; ++i)
            blocks += test::blockBytes(*list->find(i));
        ASSERT_EQ(saveTrainDataFile(path(), *list), FileStatus::Ok);
        // The expected file is built from each record's own block, so the parts must join in order
        // with nothing between them.
        EXPECT_EQ(readAll(path()), test::trainDataBytes(count, blocks));
        const LoadResult loaded = loadTrainDataFile(path());
        ASSERT_EQ(loaded.status, FileStatus::Ok);
        for (std::int32_t i = 0; i < count; ++i)
            ASSERT_EQ(*loaded.list->find(i), *list->find(i)) << "record " << i;
    }
}

// A write refused midway stops the writing, while the part after it is being made.
TEST_F(TrainDataFileTest, ARefusedWriteStopsTheParts) {
    auto list = test::richList(3 * 1024 + 5);
    int writes = 0;
    qint64 taken = 0;
    // writeTrainData hands each chunk to the callback and stops at the first false.
    const bool written = writeTrainData(*list, [&](const char*, qint64 size) {
        taken += size;
        return ++writes < 3; // the header and the first part go; the second is refused
    });
    EXPECT_FALSE(written);
    EXPECT_EQ(writes, 3);
    // The refused call still offers its whole part: the header, then two parts of 1024 blocks, 12
    // + 2 * 1024 * 3660 = 7495692 bytes.
    EXPECT_EQ(taken, qint64(kTrainDataHeaderSize + 2 * 1024 * kTrainBlockSize));
}
