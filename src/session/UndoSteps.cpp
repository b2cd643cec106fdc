/*
 * Implements the concrete undo steps, each changing the document only through TrainDocument's
 * announcing operations. A record swap is its own inverse, so revert repeats apply. Insert and
 * remove steps carry record pointers across, and a move reverts by moving back.
 */
#include "session/UndoSteps.h"

#include "session/TrainDocument.h"

#include <algorithm>

namespace zq {

RecordSwapStep::RecordSwapStep(std::vector<Swap> swaps, FieldKey key, bool typing)
    : swaps_(std::move(swaps)), key_(key), typing_(typing) {}

RecordSwapStep::RecordSwapStep(std::int32_t line, std::unique_ptr<TrainRecord> after, FieldKey key,
                               bool typing)
    : key_(key), typing_(typing) {
    swaps_.push_back({line, std::move(after)});
}

// After each swap the held copy is the train's other state, so the next call undoes this one.
void RecordSwapStep::apply(TrainDocument& document) {
    for (Swap& swap : swaps_)
        document.swapRecord(swap.line, *swap.other, key_);
}

// When this returns true, next is dropped. This step then still holds the state from before the
// first keystroke, so one revert takes back the whole run of typing.
bool RecordSwapStep::merge(const UndoStep& next) {
    const auto* edit = dynamic_cast<const RecordSwapStep*>(&next);
    return typing_ && edit && edit->typing_ && edit->key_ == key_ && swaps_.size() == 1 &&
           edit->swaps_.size() == 1 && edit->swaps_.front().line == swaps_.front().line;
}

void InsertLinesStep::apply(TrainDocument& document) {
    document.insertRecords(line_, records_);
}

void InsertLinesStep::revert(TrainDocument& document) {
    document.detachRecords(line_, std::int32_t(records_.size()));
}

RemoveLinesStep::RemoveLinesStep(std::vector<std::int32_t> lines) : lines_(std::move(lines)) {}

void RemoveLinesStep::apply(TrainDocument& document) {
    records_.assign(lines_.size(), nullptr);
    for (std::size_t i = lines_.size(); i-- > 0;)
        records_[i] = document.detachRecords(lines_[i], 1).front();
}

void RemoveLinesStep::revert(TrainDocument& document) {
    for (std::size_t i = 0; i < lines_.size(); ++i)
        document.insertRecords(lines_[i], {records_[i]});
}

std::int32_t RemoveLinesStep::lineAfterApply(const TrainDocument& document) const {
    return std::min(lines_.front(), document.list()->count() - 1);
}

void MoveLineStep::apply(TrainDocument& document) {
    document.moveRecord(from_, to_);
}

void MoveLineStep::revert(TrainDocument& document) {
    document.moveRecord(to_, from_);
}

} // namespace zq
