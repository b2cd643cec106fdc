#pragma once

#include "formats/LittleEndian.h"
#include "formats/TrainBlock.h"

#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cstring>

namespace zq {

inline constexpr qint64 kTrainDataHeaderSize = 12;

// The header of a train data file: "TRDT", a version word and the train count, read and written
// here alone. The loaders, the saver and the probe all go through it.
struct TrainDataHeader {
    std::array<char, 4> magic{};
    std::int32_t versionWord = 0;
    std::int32_t rawCount = 0; // as the file says it

    // Trains announced: none when the count is below zero, as the editor reads it.
    qint64 count() const { return std::max<qint64>(0, rawCount); }
    // The size the count calls for.
    qint64 expectedSize() const { return kTrainDataHeaderSize + count() * qint64(kTrainBlockSize); }
    // Trains present in full in a file of `size` bytes, never more than the count.
    qint64 wholeBlocks(qint64 size) const {
        return std::clamp<qint64>((size - kTrainDataHeaderSize) / qint64(kTrainBlockSize), 0,
                                  count());
    }
};

// Reads the kTrainDataHeaderSize bytes at `bytes`; magic and version word are taken as they are.
inline TrainDataHeader readTrainDataHeader(const unsigned char* bytes) {
    TrainDataHeader h;
    std::memcpy(h.magic.data(), bytes, h.magic.size());
    h.versionWord = le::read32(bytes + 4);
    h.rawCount = le::read32(bytes + 8);
    return h;
}

// Writes the header a save writes: "TRDT", version word 0 and `count`.
inline void writeTrainDataHeader(unsigned char* bytes, std::int32_t count) {
    std::memcpy(bytes, "TRDT", 4);
    le::write32(bytes + 4, 0);
    le::write32(bytes + 8, count);
}

} // namespace zq
