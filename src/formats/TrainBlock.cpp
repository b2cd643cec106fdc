#include "TrainBlock.h"

#include "LittleEndian.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace zq {

namespace {

// Walks a block in the layout's order, so that reading and writing share one description.
template <typename Byte> class Cursor {
  public:
    explicit Cursor(Byte* data) : p_(data) {}
    Byte* take(std::size_t n) {
        Byte* at = p_;
        p_ += n;
        return at;
    }

  private:
    Byte* p_;
};

struct Reader {
    Cursor<const unsigned char> c;
    void int32(std::int32_t& v) { v = le::read32(c.take(4)); }
    void int8(std::int8_t& v) { v = static_cast<std::int8_t>(*c.take(1)); }
    template <std::size_t N> void text(TextField<N>& t) { std::memcpy(t.data(), c.take(N), N); }
    void zero(std::size_t n) { c.take(n); }
    void word(std::int32_t) { c.take(4); }
};

struct Writer {
    Cursor<unsigned char> c;
    void int32(const std::int32_t& v) { le::write32(c.take(4), v); }
    void int8(const std::int8_t& v) { *c.take(1) = static_cast<unsigned char>(v); }
    template <std::size_t N> void text(const TextField<N>& t) {
        std::memcpy(c.take(N), t.data(), N);
    }
    void zero(std::size_t n) { std::memset(c.take(n), 0, n); }
    void word(std::int32_t v) { le::write32(c.take(4), v); }
};

template <typename Io, typename Record> void walkBlock(Io& io, Record& r) {
    io.word(1); // lead word
    io.word(0); // second word
    io.int32(r.trainType);
    io.int32(r.company);
    io.int32(r.trainId);
    io.int32(r.startSound);
    io.int32(r.driveSound);
    io.int32(r.hornSound);
    io.int32(r.brakeSound);
    io.int32(r.minCars);
    io.int32(r.maxCars);
    io.int32(r.standardCars);
    io.int32(r.speed);
    io.int32(r.fare);
    for (auto& v : r.capacity)
        io.int32(v);
    for (auto& v : r.runningCost)
        io.int32(v);
    for (auto& v : r.price)
        io.int32(v);
    io.text(r.nameJa);
    io.text(r.nameEn);
    io.zero(64);
    io.text(r.descriptionJa);
    io.text(r.descriptionEn);
    io.text(r.imageFolder);
    io.int32(r.patternCount);
    io.zero(8);
    for (int row = 0; row < kFormations; ++row) {
        io.zero(1);
        for (auto& v : r.formationImage[row])
            io.int8(v);
        for (auto& v : r.formationReversed[row])
            io.int8(v);
    }
    for (auto& pattern : r.carPatterns) {
        io.int8(pattern.reverseNumber);
        io.text(pattern.lighting);
        io.text(pattern.body);
        io.text(pattern.light);
        io.zero(3);
    }
    io.zero(914);
}

bool isEmpty(const TextField<24>& t) {
    return t[0] == '\0';
}

} // namespace

std::int32_t usedPatternCount(const TrainRecord& record, std::int32_t previous) {
    std::int32_t count = previous;
    for (int e = 0; e < kPatterns; ++e) {
        const auto& p = record.carPatterns[e];
        if (!isEmpty(p.body) || !isEmpty(p.lighting) || !isEmpty(p.light) || p.reverseNumber != 0)
            count = e + 1;
    }
    return count;
}

void readTrainBlock(ConstBlockSpan block, TrainRecord& record) {
    Reader reader{Cursor<const unsigned char>(block.data())};
    walkBlock(reader, record);
}

void writeTrainBlock(BlockSpan block, TrainRecord& record) {
    record.patternCount = usedPatternCount(record, record.patternCount);
    Writer writer{Cursor<unsigned char>(block.data())};
    walkBlock(writer, std::as_const(record));
}

} // namespace zq
