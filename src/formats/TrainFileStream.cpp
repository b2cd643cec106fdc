#include "formats/TrainFileStream.h"

#include "formats/TrainBlock.h"
#include "formats/TrainBlockStream.h"
#include "formats/TrainDataHeader.h"
#include "save/MemoryBudget.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace zq {

namespace {

constexpr qint64 kBlock = qint64(kTrainBlockSize);

// Serves the bytes of `head` from `from` on first, then what `rest` still holds: the first
// bytes, read to judge the file, are not read twice.
class ReplaySource final : public ByteSource {
  public:
    ReplaySource(const QByteArray& head, qint64 from, ByteSource& rest)
        : head_(head), at_(std::min<qint64>(from, head.size())), rest_(rest) {}
    qint64 size() const override { return kUnknownSize; }
    qint64 readUpTo(unsigned char* into, qint64 n) override {
        const qint64 held = std::min(n, qint64(head_.size()) - at_);
        std::memcpy(into, head_.constData() + at_, std::size_t(held));
        at_ += held;
        if (held == n)
            return n;
        const qint64 more = rest_.readUpTo(into + held, n - held);
        return more < 0 ? -1 : held + more;
    }

  private:
    const QByteArray& head_;
    qint64 at_;
    ByteSource& rest_;
};

// Counts the bytes left in `source`, reading them through a small buffer; -1 when a read fails.
qint64 drain(ByteSource& source) {
    std::vector<unsigned char> buffer(1 << 16);
    qint64 total = 0;
    for (;;) {
        const qint64 got = source.readUpTo(buffer.data(), qint64(buffer.size()));
        if (got < 0)
            return -1;
        total += got;
        if (got < qint64(buffer.size()))
            return total;
    }
}

// Hands up to `count` trains from where `source` stands to `each`, through one reused record.
BlocksRead visitTrains(ByteSource& source, qint64 count, const TrainVisitor& each) {
    TrainRecord record;
    return readTrainBlocks(source, count, [&record, &each](qint64 index, ConstBlockSpan block) {
        if (each) {
            readTrainBlock(block, record);
            each(index, record);
        }
    });
}

qint64 firstBlockAt(const TrainFileProbe& shape) {
    return shape.kind == TrainFileKind::SingleTrain ? 0 : kTrainDataHeaderSize;
}

// Hands over the trains of a judged shape, all of which `source` (standing at `head`'s end)
// still holds.
TrainFileRead visitJudged(TrainFileRead out, ByteSource& source, const QByteArray& head,
                          ReadMode mode, const TrainVisitor& each, const TrainStart& start) {
    if (!takesShape(mode, out.shape))
        return out;
    if (start && !start(out.shape.wholeBlocks)) {
        out.tooLarge = true;
        return out;
    }
    ReplaySource from(head, firstBlockAt(out.shape), source);
    const BlocksRead read =
        out.shape.wholeBlocks > 0 ? visitTrains(from, out.shape.wholeBlocks, each) : BlocksRead{};
    out.readFailed = read.failed || read.blocks < out.shape.wholeBlocks; // it shrank meanwhile
    out.taken = !out.readFailed;
    return out;
}

// A file: its size is known, so it is judged before anything is read past its head.
TrainFileRead readSized(ByteSource& source, const QByteArray& head, bool singleByName,
                        ReadMode mode, const TrainVisitor& each, const TrainStart& start) {
    TrainFileRead out;
    out.shape = judgeTrainFile(source.size(), head, singleByName);
    return visitJudged(std::move(out), source, head, mode, each, start);
}

// A stream that starts with "TRDT": a train data file whatever its length, so its trains are
// handed over as they come, and its length is judged at its end.
TrainFileRead readTrainDataStream(ByteSource& source, const QByteArray& head, ReadMode mode,
                                  const TrainVisitor& each, const TrainStart& start) {
    TrainFileRead out;
    if (head.size() < kTrainDataHeaderSize) { // it ended inside the header
        out.shape = judgeTrainFile(head.size(), head, false);
        out.taken = takesShape(mode, out.shape);
        return out;
    }
    const TrainDataHeader header =
        readTrainDataHeader(reinterpret_cast<const unsigned char*>(head.constData()));
    ReplaySource from(head, kTrainDataHeaderSize, source);
    if (start && !start(header.count())) {
        // Only counted: a stream shorter than its count says is told so, as a file is.
        const qint64 rest = drain(from);
        out.readFailed = rest < 0;
        out.shape = judgeTrainFile(kTrainDataHeaderSize + std::max<qint64>(rest, 0), head, false);
        out.tooLarge = !out.readFailed && takesShape(mode, out.shape);
        return out;
    }
    const BlocksRead read = visitTrains(from, header.count(), each);
    qint64 size = kTrainDataHeaderSize + read.blocks * kBlock + read.tailBytes;
    qint64 rest = 0;
    if (!read.failed && read.blocks == header.count())
        rest = drain(from); // bytes after the last train, for the note that they are ignored
    out.readFailed = read.failed || rest < 0;
    out.shape = judgeTrainFile(size + std::max<qint64>(rest, 0), head, false);
    out.taken = !out.readFailed && takesShape(mode, out.shape);
    return out;
}

// Reads `source` on into `held` until it holds `keep` + 1 bytes or the source ends; false when a
// read failed.
bool holdUpTo(ByteSource& source, QByteArray& held, qint64 keep) {
    constexpr qint64 kStep = 1 << 20;
    while (qint64(held.size()) <= keep) {
        const qint64 before = held.size();
        const qint64 step = std::min(kStep, keep + 1 - before);
        held.resize(before + step);
        const qint64 got =
            source.readUpTo(reinterpret_cast<unsigned char*>(held.data()) + before, step);
        held.resize(before + std::max<qint64>(got, 0));
        if (got < 0)
            return false;
        if (got < step)
            break;
    }
    return true;
}

// Any other stream: one block long it is a single train, else a train data file whose foreign
// header only a length that fits its count makes one, so its kind is known only at its end. It
// is held until then, never beyond the length its count calls for (and that only when the
// trains would fit in memory); past that it is only counted.
TrainFileRead readHeldStream(ByteSource& source, const QByteArray& head, bool singleByName,
                             ReadMode mode, const TrainVisitor& each, const TrainStart& start) {
    qint64 keep = kBlock;
    if (!singleByName && head.size() >= kTrainDataHeaderSize) {
        const TrainDataHeader header =
            readTrainDataHeader(reinterpret_cast<const unsigned char*>(head.constData()));
        if (header.rawCount >= 0 && fitsInMemory(header.count(), kBlock))
            keep = std::max(keep, header.expectedSize());
    }
    TrainFileRead out;
    QByteArray held = head;
    qint64 rest = 0;
    if (!holdUpTo(source, held, keep) ||
        (qint64(held.size()) > keep && (rest = drain(source)) < 0)) {
        out.readFailed = true;
        return out;
    }
    const qint64 size = qint64(held.size()) + rest;
    out.shape = judgeTrainFile(size, head, singleByName);
    if (takesShape(mode, out.shape) && out.shape.wholeBlocks > 0 &&
        qint64(held.size()) < firstBlockAt(out.shape) + out.shape.wholeBlocks * kBlock) {
        out.tooLarge = true; // a count that did not fit, and a length that fits it
        return out;
    }
    const auto bytes = std::span(reinterpret_cast<const unsigned char*>(held.constData()),
                                 std::size_t(held.size()));
    MemorySource all(bytes.subspan(std::size_t(head.size())));
    return visitJudged(std::move(out), all, head, mode, each, start);
}

} // namespace

bool takesShape(ReadMode mode, const TrainFileProbe& shape) {
    return shape.ok() ||
           (mode == ReadMode::Lenient && (shape.problem == TrainFileProblem::Truncated ||
                                          shape.problem == TrainFileProblem::ShorterThanBlock ||
                                          shape.problem == TrainFileProblem::ShorterThanHeader));
}

TrainFileRead readTrainFile(ByteSource& source, bool singleByName, ReadMode mode,
                            const TrainVisitor& each, const TrainStart& start) {
    QByteArray head(kProbeHeadBytes, '\0');
    const qint64 got = source.readUpTo(reinterpret_cast<unsigned char*>(head.data()), head.size());
    if (got < 0) {
        TrainFileRead out;
        out.readFailed = true;
        return out;
    }
    head.resize(got);
    if (source.size() != ByteSource::kUnknownSize)
        return readSized(source, head, singleByName, mode, each, start);
    if (!singleByName && head.startsWith("TRDT"))
        return readTrainDataStream(source, head, mode, each, start);
    return readHeldStream(source, head, singleByName, mode, each, start);
}

} // namespace zq
