#include "formats/ChunkEncoder.h"

#include "formats/TrainBlock.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace zq {

namespace {

// Chunks of a few megabytes, each made by a thread of its own: the whole file is never held in
// memory beside the records it is made from.
constexpr qint64 kBlocksPerChunk = 1024;

} // namespace

ChunkEncoder::~ChunkEncoder() {
    if (worker_.joinable())
        worker_.join(); // a failure of its own does not matter once the writing has stopped
}

std::span<const unsigned char> ChunkEncoder::chunkAt(qint64 first) {
    if (waitAhead() != first)
        encode(made_, first);
    std::swap(made_, given_);
    const qint64 next = first + blocksFrom(first);
    if (next < list_.count())
        startAhead(next);
    return given_;
}

qint64 ChunkEncoder::blocksFrom(qint64 first) const {
    return std::min(kBlocksPerChunk, list_.count() - first);
}

void ChunkEncoder::encode(std::vector<unsigned char>& into, qint64 first) {
    const qint64 blocks = blocksFrom(first);
    into.resize(std::size_t(blocks * kTrainBlockSize));
    for (qint64 b = 0; b < blocks; ++b)
        writeTrainBlock(BlockSpan(into.data() + b * kTrainBlockSize, kTrainBlockSize),
                        *list_.find(static_cast<std::int32_t>(first + b)));
}

// Makes chunk `first` into made_ on a thread of its own, or here when none can be had.
void ChunkEncoder::startAhead(qint64 first) {
    aheadFirst_ = first;
    try {
        worker_ = std::thread([this, first] {
            try {
                encode(made_, first);
            } catch (...) {
                failure_ = std::current_exception(); // thrown where the chunk is awaited
            }
        });
    } catch (const std::system_error&) {
        encode(made_, first);
    }
}

// The first block of the chunk in made_ once it is made; -1 when none was begun.
qint64 ChunkEncoder::waitAhead() {
    if (worker_.joinable())
        worker_.join();
    if (failure_)
        std::rethrow_exception(std::exchange(failure_, nullptr));
    return std::exchange(aheadFirst_, -1);
}

} // namespace zq
