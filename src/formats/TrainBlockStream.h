#pragma once

#include "formats/ByteSource.h"
#include "formats/TrainBlock.h"

#include <algorithm>
#include <vector>

namespace zq {

// What a run of readTrainBlocks met: the blocks read whole, and the bytes of a last block cut
// short by the end of the source.
struct BlocksRead {
    qint64 blocks = 0;
    qint64 tailBytes = 0;
    bool failed = false; // a read failed
};

// The one way trains are read from a file or a stream, for the editor's loaders and the tool
// alike: up to `count` blocks from where `source` stands, a buffer of 64 at a time, so that a
// file is never held whole beside what is made of it. `each(index, block)` gets every whole
// block in order. A source that ends early ends the reading: the caller compares the blocks read
// with the count.
template <typename Each> BlocksRead readTrainBlocks(ByteSource& source, qint64 count, Each each) {
    constexpr qint64 kBlocksPerChunk = 64;
    constexpr auto kBlock = qint64(kTrainBlockSize);
    BlocksRead done;
    std::vector<unsigned char> buffer(std::size_t(std::min(kBlocksPerChunk, count) * kBlock));
    while (done.blocks < count) {
        const qint64 wanted = std::min(kBlocksPerChunk, count - done.blocks) * kBlock;
        const qint64 got = source.readUpTo(buffer.data(), wanted);
        if (got < 0) {
            done.failed = true;
            return done;
        }
        for (qint64 b = 0; b < got / kBlock; ++b)
            each(done.blocks + b, ConstBlockSpan(buffer.data() + b * kBlock, kTrainBlockSize));
        done.blocks += got / kBlock;
        if (got < wanted) {
            done.tailBytes = got % kBlock;
            break;
        }
    }
    return done;
}

} // namespace zq
