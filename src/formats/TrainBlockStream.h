#pragma once

#include "formats/ByteSource.h"
#include "formats/TrainBlock.h"

#include <algorithm>
#include <vector>

namespace zq {

// The one way trains are read from a file, for the editor's loaders and the tool alike: `count`
// blocks from where `source` stands, a buffer of 64 at a time, so that a file is never held
// whole beside what is made of it. `each(index, block)` gets every block in order. Returns
// false when a read falls short (the file changed while it was read).
template <typename Each> bool readTrainBlocks(ByteSource& source, qint64 count, Each each) {
    constexpr qint64 kBlocksPerChunk = 64;
    constexpr auto kBlock = qint64(kTrainBlockSize);
    std::vector<unsigned char> buffer(std::size_t(std::min(kBlocksPerChunk, count) * kBlock));
    for (qint64 done = 0; done < count;) {
        const qint64 blocks = std::min(kBlocksPerChunk, count - done);
        if (!source.read(buffer.data(), blocks * kBlock))
            return false;
        for (qint64 b = 0; b < blocks; ++b)
            each(done + b, ConstBlockSpan(buffer.data() + b * kBlock, kTrainBlockSize));
        done += blocks;
    }
    return true;
}

} // namespace zq
