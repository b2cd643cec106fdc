#pragma once

#include <cstddef>
#include <vector>

namespace zq {

// Memory for the records of one list, handed out from large blocks that never move: a file of
// 100,000 trains costs a few dozen allocations instead of 100,000. (Huge pages were tried: they
// halve the typical load but stall for half a second while the kernel compacts memory.)
class RecordArena {
  public:
    RecordArena(std::size_t itemSize, std::size_t itemAlign);
    RecordArena(const RecordArena&) = delete;
    RecordArena& operator=(const RecordArena&) = delete;
    ~RecordArena();

    void* allocate();
    void reserve(std::size_t items); // makes the next block hold at least this many

  private:
    struct Block {
        std::byte* data;
        std::size_t capacity; // items
        std::size_t used;
    };
    void addBlock(std::size_t items);

    std::size_t itemSize_;
    std::size_t itemAlign_;
    std::size_t nextItems_ = 16;
    std::vector<Block> blocks_;
};

} // namespace zq
