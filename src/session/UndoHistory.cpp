#include "session/UndoHistory.h"

#include <algorithm>

namespace zq {

void UndoHistory::clear() {
    steps_.clear();
    position_ = 0;
    saved_ = 0;
    savedApart_ = false;
    typingOpen_ = false;
}

void UndoHistory::markSaved() {
    saved_ = position_;
    savedApart_ = false;
    typingOpen_ = false; // typing after a save is a step of its own
}

bool UndoHistory::marksBetween(std::size_t a, std::size_t b) const {
    const auto [from, to] = std::minmax(a, b);
    for (std::size_t i = from; i < to; ++i)
        if (steps_[i].marks)
            return true;
    return false;
}

bool UndoHistory::dirty() const {
    return savedApart_ || marksBetween(saved_, position_);
}

void UndoHistory::push(std::unique_ptr<UndoStep> step) {
    if (saved_ > position_) {
        // The saved state lies among the steps being dropped: it stays reachable only through
        // them, so it now differs from this position by what they changed.
        savedApart_ = savedApart_ || marksBetween(position_, saved_);
        saved_ = position_;
    }
    steps_.erase(steps_.begin() + std::ptrdiff_t(position_), steps_.end());
    const bool marks = step->marksDirty();
    typingOpen_ = step->typing();
    steps_.push_back({std::move(step), marks});
    position_ = steps_.size();
}

UndoStep* UndoHistory::openStep() {
    if (!typingOpen_ || position_ == 0 || position_ != steps_.size())
        return nullptr;
    return steps_.back().step.get();
}

UndoStep* UndoHistory::undo() {
    typingOpen_ = false;
    if (!canUndo())
        return nullptr;
    Entry& entry = steps_[--position_];
    entry.marks = true; // taken back, it is a difference whichever side of a save it lies
    return entry.step.get();
}

UndoStep* UndoHistory::redo() {
    typingOpen_ = false;
    if (!canRedo())
        return nullptr;
    return steps_[position_++].step.get();
}

} // namespace zq
