#pragma once

#include "model/TrainRecord.h"
#include "model/ValueRules.h"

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

} // namespace zq
