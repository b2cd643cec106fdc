// Undo and redo: every stored field edit and list change since the document was loaded,
// imported or created, taken back and done again, with the dirty state following the point
// where the document was last saved.
#include "session/EditorSession.h"

#include <utility>

namespace zq {

void EditorSession::recordEdit(FieldKey key, bool typing) {
    if (updating_ || !current_ || !list_)
        return; // a display storing back what it shows is no change
    const std::int32_t line = currentLine();
    if (typing && history_.openTypingStep(key, line))
        return; // the field being typed into: the step already holds the state before
    UndoStep step;
    step.kind = UndoStep::Kind::Field;
    step.line = line;
    step.other = std::make_unique<TrainRecord>(*current_);
    step.key = key;
    step.typing = typing;
    history_.push(std::move(step));
}

std::int32_t EditorSession::currentLine() const {
    if (list_->find(currentLine_) == current_)
        return currentLine_;
    for (std::int32_t i = 0; i < list_->count(); ++i)
        if (list_->find(i) == current_)
            return i;
    return 0;
}

void EditorSession::undo() {
    if (!list_)
        return;
    if (UndoStep* step = history_.undo())
        takeBack(*step);
}

void EditorSession::redo() {
    if (!list_)
        return;
    if (UndoStep* step = history_.redo())
        doAgain(*step);
}

void EditorSession::takeBack(UndoStep& step) {
    switch (step.kind) {
    case UndoStep::Kind::Field:
        if (TrainRecord* train = list_->find(step.line))
            std::swap(*train, *step.other);
        rewriteLine(step.line);
        followHistory();
        showLine(step.line);
        return;
    case UndoStep::Kind::Append:
        for (std::size_t i = step.records.size(); i-- > 0;)
            list_->detach(step.line + std::int32_t(i));
        removeLines(step.line);
        showCount();
        followHistory();
        showLine(std::max(step.line - 1, 0));
        return;
    case UndoStep::Kind::Remove:
        list_->attach(step.line, step.records.front());
        window_.trainListBox().insertLine(step.line, textOf(step.records.front()->nameJa));
        showCount();
        followHistory();
        showLine(step.line);
        return;
    case UndoStep::Kind::Move:
        list_->move(step.target, step.line);
        rewriteLine(step.line);
        rewriteLine(step.target);
        followHistory();
        showLine(step.line);
        return;
    }
}

void EditorSession::doAgain(UndoStep& step) {
    switch (step.kind) {
    case UndoStep::Kind::Field:
        takeBack(step); // the swap is its own inverse
        return;
    case UndoStep::Kind::Append:
        for (std::size_t i = 0; i < step.records.size(); ++i)
            list_->attach(step.line + std::int32_t(i), step.records[i]);
        appendLines(step.line);
        showCount();
        followHistory();
        showLine(step.line);
        return;
    case UndoStep::Kind::Remove:
        list_->detach(step.line);
        window_.trainListBox().deleteLine(step.line);
        showCount();
        followHistory();
        showLine(std::min(step.line, list_->count() - 1));
        return;
    case UndoStep::Kind::Move:
        list_->move(step.line, step.target);
        rewriteLine(step.line);
        rewriteLine(step.target);
        followHistory();
        showLine(step.target);
        return;
    }
}

void EditorSession::followHistory() {
    dirty_ = history_.dirty();
    window_.titleChanged(windowTitle());
}

} // namespace zq
