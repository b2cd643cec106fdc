#pragma once

#include "session/UndoStep.h"

#include <cstdint>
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
    std::vector<std::int32_t> lines_;
    int delta_;
};

} // namespace zq
