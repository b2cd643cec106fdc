#pragma once

#include "model/TrainRecord.h"
#include "session/FieldKey.h"
#include "session/UndoStep.h"

#include <memory>
#include <vector>

namespace zq {

// Trains replaced by other states of themselves: one or several lines, each swapped with the
// state the step holds, so that one copy serves both directions. Typed edits of one field of
// one train merge into one step.
class RecordSwapStep : public UndoStep {
  public:
    struct Swap {
        std::int32_t line = 0;
        std::unique_ptr<TrainRecord> other; // the train's state on the other side of the step
    };
    RecordSwapStep(std::vector<Swap> swaps, FieldKey key, bool typing);
    RecordSwapStep(std::int32_t line, std::unique_ptr<TrainRecord> after, FieldKey key,
                   bool typing);

    void apply(TrainDocument& document) override;
    void revert(TrainDocument& document) override { apply(document); }
    bool merge(const UndoStep& next) override;
    bool typing() const override { return typing_; }
    std::int32_t lineAfterApply(const TrainDocument&) const override { return firstLine(); }
    std::int32_t lineAfterRevert(const TrainDocument&) const override { return firstLine(); }

  private:
    std::int32_t firstLine() const { return swaps_.empty() ? -1 : swaps_.front().line; }
    std::vector<Swap> swaps_;
    FieldKey key_;
    bool typing_;
};

// Records put in at `line` in order (new, copied or added from files). Their records stay owned
// by the list while they are out.
class InsertLinesStep : public UndoStep {
  public:
    InsertLinesStep(std::int32_t line, std::vector<TrainRecord*> records, bool marksDirty)
        : line_(line), records_(std::move(records)), marksDirty_(marksDirty) {}

    void apply(TrainDocument& document) override;
    void revert(TrainDocument& document) override;
    bool marksDirty() const override { return marksDirty_; }
    std::int32_t lineAfterApply(const TrainDocument&) const override { return line_; }
    std::int32_t lineAfterRevert(const TrainDocument&) const override {
        return std::max(line_ - 1, 0);
    }

  private:
    std::int32_t line_;
    std::vector<TrainRecord*> records_;
    bool marksDirty_;
};

// Lines taken out (any set of lines); the line that takes the first one's place is shown.
class RemoveLinesStep : public UndoStep {
  public:
    explicit RemoveLinesStep(std::vector<std::int32_t> lines); // ascending

    void apply(TrainDocument& document) override;
    void revert(TrainDocument& document) override;
    std::int32_t lineAfterApply(const TrainDocument& document) const override;
    std::int32_t lineAfterRevert(const TrainDocument&) const override { return lines_.front(); }

  private:
    std::vector<std::int32_t> lines_;
    std::vector<TrainRecord*> records_;
};

// The train at `from` moved to `to`.
class MoveLineStep : public UndoStep {
  public:
    MoveLineStep(std::int32_t from, std::int32_t to) : from_(from), to_(to) {}

    void apply(TrainDocument& document) override;
    void revert(TrainDocument& document) override;
    std::int32_t lineAfterApply(const TrainDocument&) const override { return to_; }
    std::int32_t lineAfterRevert(const TrainDocument&) const override { return from_; }

  private:
    std::int32_t from_;
    std::int32_t to_;
};

} // namespace zq
