/*
 * Checks readTrainFile, which reads a train data or single-train file from a ByteSource, judges
 * its shape, and hands each train to a callback in order. A start callback that may refuse the
 * count comes first. Every case is read twice: from a MemorySource that knows its size, and from
 * UnsizedSource, which hides it as a pipe does. Both readings must judge the bytes alike. Further
 * tests cover refusals by the start callback, a real pipe fed by a writer thread through
 * DescriptorSource, and a descriptor whose read fails.
 */
#include "formats/TrainFileStream.h"
#include "Fixtures.h"

#include <QByteArray>
#include <cerrno>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

using namespace zq;
using test::blockBytes;
using test::richRecord;
using test::trainDataBytes;

namespace {

// Bytes in memory read as a stream: their length is not told, as a pipe's is not.
class UnsizedSource final : public ByteSource {
  public:
    // Wraps a MemorySource over the bytes, which must outlive it; only the size is hidden, and
    // reads pass straight through.
    explicit UnsizedSource(const QByteArray& bytes)
        : memory_(std::span(reinterpret_cast<const unsigned char*>(bytes.constData()),
                            std::size_t(bytes.size()))) {}
    qint64 size() const override { return kUnknownSize; }
    qint64 readUpTo(unsigned char* into, qint64 n) override { return memory_.readUpTo(into, n); }

  private:
    MemorySource memory_;
};

// Concatenates the blocks of rich records made from the given seeds, in order.
QByteArray blocks(std::initializer_list<int> seeds) {
    QByteArray bytes;
    for (int seed : seeds)
        bytes += blockBytes(richRecord(seed));
    return bytes;
}

// The outcome of one reading, with each train kept as its block so trains compare byte for byte.
struct Read {
    TrainFileRead result;
    std::vector<QByteArray> trains; // each train handed over, as its block
};

// Collects the trains handed over; the index check requires indices to run 0, 1, 2 and so on, with
// no gap or repeat.
Read readFrom(ByteSource& source, bool singleByName, ReadMode mode, const TrainStart& start = {}) {
    Read r;
    r.result = readTrainFile(
        source, singleByName, mode,
        [&r](qint64 index, const TrainRecord& record) {
            EXPECT_EQ(index, qint64(r.trains.size()));
            r.trains.push_back(blockBytes(record));
        },
        start);
    return r;
}

Read readSized(const QByteArray& bytes, bool singleByName, ReadMode mode,
               const TrainStart& start = {}) {
    // The span views the caller's bytes without copying them, so they must live until the read
    // ends.
    MemorySource source(std::span(reinterpret_cast<const unsigned char*>(bytes.constData()),
                                  std::size_t(bytes.size())));
    return readFrom(source, singleByName, mode, start);
}

Read readUnsized(const QByteArray& bytes, bool singleByName, ReadMode mode,
                 const TrainStart& start = {}) {
    UnsizedSource source(bytes);
    return readFrom(source, singleByName, mode, start);
}

// One file, read once with its size known and once as a stream: both judge it alike and hand
// over the same trains, except that a train data stream cut short has handed over its whole
// trains before it is refused in strict mode.
struct StreamCase {
    const char* name;
    QByteArray bytes;
    bool singleByName;
    ReadMode mode;
    TrainFileKind kind;
    TrainFileProblem problem;
    bool taken;
    bool streamOnly;         // the trains are handed over by the stream only (a file: none)
    std::vector<int> trains; // seeds of the trains handed over
};

// Builds a case in the order of StreamCase's fields, so each row of the table below is a single
// call.
StreamCase row(const char* name, QByteArray bytes, bool singleByName, ReadMode mode,
               TrainFileKind kind, TrainFileProblem problem, bool taken, bool streamOnly,
               std::vector<int> trains) {
    return {name,  std::move(bytes), singleByName,     mode, kind, problem,
            taken, streamOnly,       std::move(trains)};
}

// Lets gtest print a case by its name in failure messages.
void PrintTo(const StreamCase& c, std::ostream* os) {
    *os << c.name;
}

class TrainFileStream : public ::testing::TestWithParam<StreamCase> {};

TEST_P(TrainFileStream, AFileAndAStreamAreJudgedAlike) {
    const StreamCase& c = GetParam();
    const QByteArray& bytes = c.bytes;
    const Read file = readSized(bytes, c.singleByName, c.mode);
    const Read stream = readUnsized(bytes, c.singleByName, c.mode);
    for (const Read* r : {&file, &stream}) {
        SCOPED_TRACE(r == &file ? "file" : "stream");
        EXPECT_EQ(r->result.shape.kind, c.kind);
        EXPECT_EQ(r->result.shape.problem, c.problem);
        // The size is the whole byte length even for a stream, whose source never tells it.
        EXPECT_EQ(r->result.shape.size, bytes.size());
        EXPECT_EQ(r->result.taken, c.taken);
        EXPECT_FALSE(r->result.readFailed);
        EXPECT_FALSE(r->result.tooLarge);
    }
    // wholeBlocks and rawCount are not fixed per case; they need only agree between the two
    // readings.
    EXPECT_EQ(stream.result.shape.wholeBlocks, file.result.shape.wholeBlocks);
    EXPECT_EQ(stream.result.shape.rawCount, file.result.shape.rawCount);
    std::vector<QByteArray> expected;
    for (int seed : c.trains)
        expected.push_back(blockBytes(richRecord(seed)));
    EXPECT_EQ(stream.trains, expected);
    // For a stream-only case the sized reading sees the shortfall before handing anything over, so
    // it hands over no train at all.
    EXPECT_EQ(file.trains, c.streamOnly ? std::vector<QByteArray>{} : expected);
}

// In CutShortStrict the count is 3 but only two blocks and 100 stray bytes follow. The stream
// hands over trains 1 and 2 before the file is refused, while lenient mode takes the two whole
// trains. A foreign tag is read only when the length fits its count exactly; one byte more, or a
// huge count, makes it NotTrainData. An empty file is taken only in lenient mode.
INSTANTIATE_TEST_SUITE_P(
    Shapes, TrainFileStream,
    ::testing::Values(
        row("ThreeTrains", trainDataBytes(3, blocks({1, 2, 3})), false, ReadMode::Strict,
            TrainFileKind::TrainData, TrainFileProblem::None, true, false, {1, 2, 3}),
        row("BytesAfterTheLastTrain", trainDataBytes(2, blocks({1, 2})) + "tail", false,
            ReadMode::Strict, TrainFileKind::TrainData, TrainFileProblem::None, true, false,
            {1, 2}),
        row("CutShortStrict", trainDataBytes(3, blocks({1, 2}) + QByteArray(100, 'x')), false,
            ReadMode::Strict, TrainFileKind::TrainData, TrainFileProblem::Truncated, false, true,
            {1, 2}),
        row("CutShortLenient", trainDataBytes(3, blocks({1, 2}) + QByteArray(100, 'x')), false,
            ReadMode::Lenient, TrainFileKind::TrainData, TrainFileProblem::Truncated, true, false,
            {1, 2}),
        row("CountBelowZero", trainDataBytes(-1, {}), false, ReadMode::Strict,
            TrainFileKind::TrainData, TrainFileProblem::None, true, false, {}),
        row("OneBlockIsOneTrain", blocks({4}), false, ReadMode::Strict, TrainFileKind::SingleTrain,
            TrainFileProblem::None, true, false, {4}),
        row("NamedSingleTrainWithMore", blocks({4, 5}), true, ReadMode::Strict,
            TrainFileKind::SingleTrain, TrainFileProblem::None, true, false, {4}),
        row("NamedSingleTrainShort", blocks({4}).left(100), true, ReadMode::Lenient,
            TrainFileKind::SingleTrain, TrainFileProblem::ShorterThanBlock, true, false, {}),
        row("TrainDataNamedSingleTrain", trainDataBytes(1, blocks({1})), true, ReadMode::Lenient,
            TrainFileKind::SingleTrain, TrainFileProblem::SingleButTrainData, false, false, {}),
        row("ForeignHeaderThatFits", trainDataBytes(2, blocks({6, 7}), "ABCD", 7), false,
            ReadMode::Strict, TrainFileKind::TrainData, TrainFileProblem::None, true, false,
            {6, 7}),
        row("ForeignHeaderOneByteLonger", trainDataBytes(2, blocks({6, 7}), "ABCD", 7) + "!", false,
            ReadMode::Lenient, TrainFileKind::TrainData, TrainFileProblem::NotTrainData, false,
            false, {}),
        row("ForeignHeaderWithAHugeCount", trainDataBytes(0x7fffffff, blocks({6, 7}), "ABCD"),
            false, ReadMode::Lenient, TrainFileKind::TrainData, TrainFileProblem::NotTrainData,
            false, false, {}),
        row("Json", QByteArray("{\"formatVersion\": 2, \"trains\": []}\n"), false,
            ReadMode::Lenient, TrainFileKind::TrainData, TrainFileProblem::NotTrainData, false,
            false, {}),
        row("EmptyLenient", QByteArray(), false, ReadMode::Lenient, TrainFileKind::TrainData,
            TrainFileProblem::ShorterThanHeader, true, false, {}),
        row("EmptyStrict", QByteArray(), false, ReadMode::Strict, TrainFileKind::TrainData,
            TrainFileProblem::ShorterThanHeader, false, false, {}),
        row("CutInsideTheHeader", QByteArray("TRDT\0\0", 6), false, ReadMode::Strict,
            TrainFileKind::TrainData, TrainFileProblem::ShorterThanHeader, false, false, {})),
    [](const auto& info) { return std::string(info.param.name); });

// The start is told the count before any train, and a refusal there ends the reading.
TEST(TrainFileStreamStart, ARefusedStartHandsOverNothing) {
    const QByteArray bytes = trainDataBytes(3, blocks({1, 2, 3}));
    // Returning false refuses the count 3; both readings then report tooLarge and keep the count
    // in the shape.
    const auto refuse = [](qint64 count) {
        EXPECT_EQ(count, 3);
        return false;
    };
    for (const Read& r : {readSized(bytes, false, ReadMode::Strict, refuse),
                          readUnsized(bytes, false, ReadMode::Strict, refuse)}) {
        EXPECT_TRUE(r.result.tooLarge);
        EXPECT_FALSE(r.result.taken);
        EXPECT_TRUE(r.trains.empty());
        EXPECT_EQ(r.result.shape.count, 3);
    }
}

// A file shorter than its count is refused for that, before its count is weighed: as a stream
// too.
TEST(TrainFileStreamStart, AFileCutShortIsRefusedForThatFirst) {
    const QByteArray bytes = trainDataBytes(3, blocks({1, 2}));
    // This start refuses any count, yet tooLarge stays false and the problem is Truncated.
    const auto refuse = [](qint64) { return false; };
    for (const Read& r : {readSized(bytes, false, ReadMode::Strict, refuse),
                          readUnsized(bytes, false, ReadMode::Strict, refuse)}) {
        EXPECT_FALSE(r.result.tooLarge);
        EXPECT_FALSE(r.result.taken);
        EXPECT_EQ(r.result.shape.problem, TrainFileProblem::Truncated);
        EXPECT_EQ(r.result.shape.size, bytes.size());
        EXPECT_TRUE(r.trains.empty());
    }
}

// A file refused is never started: a command that writes as it reads writes nothing for it.
TEST(TrainFileStreamStart, ARefusedFileIsNotStarted) {
    // Empty and JSON bytes are refused in strict mode, so the start must never be called for them.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("{\"trains\": []}")}) {
        bool started = false;
        // Records any call; the assigned true is also returned, so the reading would go on.
        const auto start = [&started](qint64) { return started = true; };
        readSized(bytes, false, ReadMode::Strict, start);
        readUnsized(bytes, false, ReadMode::Strict, start);
        EXPECT_FALSE(started);
    }
}

// A real pipe, far longer than the pipe's buffer, with bytes already taken from it put back in
// front: the trains come through whole and in order.
TEST(TrainFileStreamPipe, APipeIsReadToItsEnd) {
    // 300 blocks come to 1098000 bytes, enough to fill the pipe. The writer blocks until the
    // reader drains it, so it runs on its own thread.
    std::vector<int> seeds(300);
    QByteArray all;
    for (int i = 0; i < 300; ++i)
        all += blockBytes(richRecord(seeds[std::size_t(i)] = i % 17));
    const QByteArray bytes = trainDataBytes(300, all);
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    // The first five bytes lie inside the header. DescriptorSource is given them as already taken,
    // and the writer starts after them.
    constexpr int kTaken = 5;
    std::thread writer([&bytes, ends] {
        qint64 at = kTaken;
        while (at < bytes.size()) {
            const ssize_t n =
                ::write(ends[1], bytes.constData() + at, std::size_t(bytes.size() - at));
            // Stops on an error or no progress; closing the write end then gives the reader its
            // end of file.
            if (n <= 0)
                break;
            at += n;
        }
        ::close(ends[1]);
    });
    DescriptorSource source(ends[0], bytes.left(kTaken));
    const Read r = readFrom(source, false, ReadMode::Strict);
    // The writer is joined before the read end is closed, so it never writes to a closed pipe.
    writer.join();
    ::close(ends[0]);
    EXPECT_TRUE(r.result.taken);
    // The size counts the five bytes put back as well as those read from the pipe.
    EXPECT_EQ(r.result.shape.size, bytes.size());
    ASSERT_EQ(r.trains.size(), 300u);
    for (std::size_t i = 0; i < r.trains.size(); ++i)
        EXPECT_EQ(r.trains[i], blockBytes(richRecord(seeds[i]))) << i;
}

} // namespace

namespace {

// A stream whose read fails is reported as such, with the system's reason, and hands over
// nothing.
TEST(TrainFileStreamPipe, AReadThatFailsIsReported) {
    // -1 is not an open descriptor, so the first read fails with EBADF, which the source keeps for
    // failure().
    DescriptorSource closed(-1);
    const Read r = readFrom(closed, false, ReadMode::Lenient);
    EXPECT_TRUE(r.result.readFailed);
    EXPECT_FALSE(r.result.taken);
    EXPECT_TRUE(r.trains.empty());
    EXPECT_EQ(closed.failure(), EBADF);
}

} // namespace
