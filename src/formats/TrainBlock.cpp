/*
 * Converts between a 3660-byte train block and a TrainRecord in both directions through one
 * layout. visitTrainLayout calls BlockIo's methods with each field's offset. Whether Block is
 * const decides at compile time whether the block is read or written. Pattern entries are handled
 * by a nested BlockIo whose base is moved to each entry.
 */
#include "formats/TrainBlock.h"

#include "formats/LittleEndian.h"
#include "formats/TrainLayout.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>

namespace zq {

namespace {

// Moves the fields between a block and a record by the one layout; `Block` is const for reading.
template <class Block, class Record> class BlockIo {
  public:
    BlockIo(Block* block, Record& record) : block_(block), record_(record) {}

    // Lead words are written only by a writer. A reader drops them, so they never reach the
    // record.
    void word(std::size_t offset, std::int32_t value) {
        if constexpr (writing)
            le::write32(block_ + offset, value);
    }
    // The writer clears the whole block first: one pass instead of a call per zero region.
    void zero(std::size_t, std::size_t) {}
    template <class C> void number(const char*, std::size_t offset, std::int32_t C::*member) {
        move32(offset, record_.*member);
    }
    template <class C> void perCar(const char*, std::size_t offset, PerCar C::*member) {
        auto& values = record_.*member;
        // Per-car values are consecutive 32-bit words 4 bytes apart, so value 2 sits at offset +
        // 8.
        for (std::size_t p = 0; p < values.size(); ++p)
            move32(offset + 4 * p, values[p]);
    }
    template <class M, class C> void text(const char*, std::size_t offset, M C::*member) {
        moveBytes(offset, (record_.*member).data(), std::tuple_size_v<M>);
    }
    template <class C> void table(const char*, std::size_t offset, FormationTable C::*member) {
        auto& rows = record_.*member;
        // Row r starts at offset + r * kFormationRowStride. Only rows[r].size() bytes are copied
        // for it.
        for (std::size_t r = 0; r < rows.size(); ++r)
            moveBytes(offset + r * kFormationRowStride, rows[r].data(), rows[r].size());
    }
    template <class M, class C> void patterns(const char*, std::size_t offset, M C::*member) {
        auto& entries = record_.*member;
        for (std::size_t e = 0; e < entries.size(); ++e) {
            // The entry's BlockIo starts at the entry's own base, so visitPatternLayout's offsets
            // are relative to that entry. When writing, the entry type is const because the record
            // is const.
            BlockIo<Block, std::remove_reference_t<decltype(entries[e])>> entry(
                block_ + offset + e * kPatternStride, entries[e]);
            visitPatternLayout(entry);
        }
    }
    template <class C> void small(const char*, std::size_t offset, std::int8_t C::*member) {
        moveBytes(offset, &(record_.*member), 1);
    }

  private:
    // A const block can only be read from, so const means reading and non-const means writing.
    static constexpr bool writing = !std::is_const_v<Block>;

    // Of the two move32 overloads, `requires` leaves only the one that matches the direction. The
    // reading overload takes a non-const reference to fill.
    void move32(std::size_t offset, const std::int32_t& value) requires(writing) {
        le::write32(block_ + offset, value);
    }
    void move32(std::size_t offset, std::int32_t& value) requires(!writing) {
        value = le::read32(block_ + offset);
    }
    template <class T> void moveBytes(std::size_t offset, T* field, std::size_t size) {
        if constexpr (writing)
            std::memcpy(block_ + offset, field, size);
        else
            std::memcpy(field, block_ + offset, size);
    }

    Block* block_;
    Record& record_;
};

} // namespace

void readTrainBlock(ConstBlockSpan block, TrainRecord& record) {
    BlockIo<const unsigned char, TrainRecord> reader(block.data(), record);
    visitTrainLayout(reader);
}

void writeTrainBlock(BlockSpan block, TrainRecord& record) {
    // The pattern count is updated before the block is built, so the block carries the new count.
    // The update stays in the caller's record.
    record.patternCount = usedPatternCount(record, record.patternCount);
    // Clearing the whole block here is what lets zero() do nothing.
    std::memset(block.data(), 0, block.size());
    // The writer sees the record as const, so visiting the layout cannot change it.
    BlockIo<unsigned char, const TrainRecord> writer(block.data(), record);
    visitTrainLayout(writer);
}

} // namespace zq
