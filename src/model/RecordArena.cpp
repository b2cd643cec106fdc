/*
 * Hands out fixed-size slots front to back from blocks got with aligned_alloc, which are freed
 * only in the destructor, so no slot ever moves. A block is added only when the last one is full.
 * Each addition doubles the next block's item count, up to 64 MiB worth of items, and reserve can
 * only raise that count.
 */
#include "model/RecordArena.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace zq {

namespace {
constexpr std::size_t kMaxBlockBytes = std::size_t(64) << 20;

// roundUp(10, 8) = 16. With the item size rounded up to the alignment, every slot stays aligned.
std::size_t roundUp(std::size_t n, std::size_t to) {
    return (n + to - 1) / to * to;
}
} // namespace

RecordArena::RecordArena(std::size_t itemSize, std::size_t itemAlign)
    : itemSize_(roundUp(itemSize, itemAlign)), itemAlign_(itemAlign) {}

RecordArena::~RecordArena() {
    for (const Block& b : blocks_)
        std::free(b.data);
}

void RecordArena::reserve(std::size_t items) {
    if (blocks_.empty() || blocks_.back().capacity - blocks_.back().used < items)
        nextItems_ = std::max(nextItems_, std::min(items, kMaxBlockBytes / itemSize_));
}

void RecordArena::addBlock(std::size_t items) {
    const std::size_t align = std::max(itemAlign_, alignof(std::max_align_t));
    // Capacity is bytes / itemSize_, so slots gained by rounding the block up are used too.
    const std::size_t bytes = roundUp(items * itemSize_, align);
    blocks_.reserve(blocks_.size() + 1); // so that the block is never lost to a failed push_back
    auto* data = static_cast<std::byte*>(std::aligned_alloc(align, bytes));
    if (!data)
        throw std::bad_alloc();
    blocks_.push_back({data, bytes / itemSize_, 0});
}

void* RecordArena::allocate() {
    if (blocks_.empty() || blocks_.back().used == blocks_.back().capacity) {
        addBlock(nextItems_);
        nextItems_ = std::min(nextItems_ * 2, std::max<std::size_t>(1, kMaxBlockBytes / itemSize_));
    }
    Block& b = blocks_.back();
    return b.data + itemSize_ * b.used++;
}

} // namespace zq
