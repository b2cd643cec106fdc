#pragma once

#include "model/TrainList.h"
#include "model/TrainRecord.h"

#include <cstdint>

namespace zq {

// What a view of many trains reads of the document: how many lines there are and the train on
// a line. Views read through it on demand and keep no copy of the trains' values.
class TrainRows {
  public:
    virtual ~TrainRows() = default;
    virtual std::int32_t count() const = 0;
    // The train on `line` (0..count() - 1).
    virtual const TrainRecord& train(std::int32_t line) const = 0;
};

// The rows of a train list.
class TrainListRows final : public TrainRows {
  public:
    explicit TrainListRows(const TrainList& list) : list_(list) {}
    std::int32_t count() const override { return list_.count(); }
    const TrainRecord& train(std::int32_t line) const override { return *list_.find(line); }

  private:
    const TrainList& list_;
};

} // namespace zq
