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
        if (steps_[i].marksDirty)
            return true;
    return false;
}

bool UndoHistory::dirty() const {
    return savedApart_ || marksBetween(saved_, position_);
}

UndoStep& UndoHistory::push(UndoStep step) {
    if (saved_ > position_) {
        // The saved state lies among the steps being dropped: it stays reachable only through
        // them, so it now differs from this position by what they changed.
        savedApart_ = savedApart_ || marksBetween(position_, saved_);
        saved_ = position_;
    }
    steps_.erase(steps_.begin() + std::ptrdiff_t(position_), steps_.end());
    steps_.push_back(std::move(step));
    position_ = steps_.size();
    typingOpen_ = steps_.back().typing;
    return steps_.back();
}

UndoStep* UndoHistory::openTypingStep(const FieldKey& key, std::int32_t line) {
    if (!typingOpen_ || position_ == 0 || position_ != steps_.size())
        return nullptr;
    UndoStep& last = steps_.back();
    const bool same = last.kind == UndoStep::Kind::Field && last.key == key && last.line == line;
    return same ? &last : nullptr;
}

UndoStep* UndoHistory::undo() {
    typingOpen_ = false;
    if (!canUndo())
        return nullptr;
    return &steps_[--position_];
}

UndoStep* UndoHistory::redo() {
    typingOpen_ = false;
    if (!canRedo())
        return nullptr;
    return &steps_[position_++];
}

} // namespace zq
