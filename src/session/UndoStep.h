#pragma once

#include <cstdint>

namespace zq {

class TrainDocument;

// One change of the document that can be taken back. Performing a command is the step's first
// apply, so each change is written once; revert takes it back and apply does it again. Steps
// change the document only through its announcing operations, so every view hears of them.
class UndoStep {
  public:
    virtual ~UndoStep() = default;
    virtual void apply(TrainDocument& document) = 0;
    virtual void revert(TrainDocument& document) = 0;
    // `next` has just been applied after this step, which is the history's last and still open
    // for typing: true when this step now stands for both (`next` is then dropped).
    virtual bool merge(const UndoStep& next) {
        (void)next;
        return false;
    }
    // Further edits may merge into this step until the user turns elsewhere.
    virtual bool typing() const { return false; }
    // New train and Copy train done forward leave the document clean.
    virtual bool marksDirty() const { return true; }
    // The line selected and shown after a redo and after an undo (-1: none).
    virtual std::int32_t lineAfterApply(const TrainDocument& document) const = 0;
    virtual std::int32_t lineAfterRevert(const TrainDocument& document) const = 0;
};

} // namespace zq
