#pragma once

#include "model/TrainRecord.h"
#include "session/UndoStep.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace zq {

// Several lines moved one place up (-1) or down (+1) together, keeping their order; each train
// they pass goes to the other side of the block.
class MoveLinesStep : public UndoStep {
  public:
    MoveLinesStep(std::vector<std::int32_t> lines, int delta); // lines ascending

    void apply(TrainDocument& document) override;
    void revert(TrainDocument& document) override;
    std::int32_t lineAfterApply(const TrainDocument&) const override {
        return lines_.front() + delta_;
    }
    std::int32_t lineAfterRevert(const TrainDocument&) const override { return lines_.front(); }

  private:
    std::vector<std::pair<std::int32_t, std::int32_t>> runs() const;

    std::vector<std::int32_t> lines_;
    int delta_;
};

// Lines taken out, neighbouring lines together: each run is taken out and put back as one
// change, so that deleting most of a large list costs one pass, not one per train.
class RemoveRunsStep : public UndoStep {
  public:
    explicit RemoveRunsStep(const std::vector<std::int32_t>& lines); // ascending

    void apply(TrainDocument& document) override;
    void revert(TrainDocument& document) override;
    std::int32_t lineAfterApply(const TrainDocument& document) const override;
    std::int32_t lineAfterRevert(const TrainDocument&) const override {
        return runs_.front().first;
    }

  private:
    struct Run {
        std::int32_t first = 0;
        std::int32_t count = 0;
        std::vector<TrainRecord*> records; // while taken out
    };
    std::vector<Run> runs_;
};

} // namespace zq
