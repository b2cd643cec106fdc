#pragma once

#include "model/TrainList.h"

#include <QtGlobal>

#include <exception>
#include <span>
#include <thread>
#include <vector>

namespace zq {

// The blocks of a list a chunk at a time, each chunk made on a second thread while the one
// before it is written: the making of one chunk and the kernel's copy of the one before take
// turns on two cores rather than one after the other. A record is touched (its patternCount
// brought up to date) by one thread only; a list of one chunk is made on this thread alone.
class ChunkEncoder {
  public:
    explicit ChunkEncoder(TrainList& list) : list_(list) {}
    ~ChunkEncoder();
    ChunkEncoder(const ChunkEncoder&) = delete;
    ChunkEncoder& operator=(const ChunkEncoder&) = delete;

    // The chunk that starts at block `first`; the one after it is begun before this one is
    // given back. An exception the second thread met (out of memory) is thrown here.
    std::span<const unsigned char> chunkAt(qint64 first);

  private:
    qint64 blocksFrom(qint64 first) const;
    void encode(std::vector<unsigned char>& into, qint64 first);
    void startAhead(qint64 first);
    qint64 waitAhead();

    TrainList& list_;
    std::vector<unsigned char> made_;  // the chunk being made ahead
    std::vector<unsigned char> given_; // the chunk given out, being written
    qint64 aheadFirst_ = -1;
    std::exception_ptr failure_;
    std::thread worker_;
};

} // namespace zq
