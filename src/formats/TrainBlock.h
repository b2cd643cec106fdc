#pragma once

#include "TrainRecord.h"

#include <cstddef>
#include <span>

namespace zq {

inline constexpr std::size_t kTrainBlockSize = 3660;
using ConstBlockSpan = std::span<const unsigned char, kTrainBlockSize>;
using BlockSpan = std::span<unsigned char, kTrainBlockSize>;

// Stores every field of a 3660-byte train block into `record`; the lead words and zero regions
// are ignored. Nothing is validated or converted.
void readTrainBlock(ConstBlockSpan block, TrainRecord& record);

// Brings record.patternCount up to date (the update stays in the record), then writes the
// record as a 3660-byte train block.
void writeTrainBlock(BlockSpan block, TrainRecord& record);

// The pattern-count rule: one more than the last entry in use, or `previous` when none is.
std::int32_t usedPatternCount(const TrainRecord& record, std::int32_t previous);

} // namespace zq
