// The commands that grow the document and move about in it, keeping the list box and the count
// label in step with the train list.
#include "session/EditorSession.h"

#include "session/SessionTexts.h"

namespace zq {

namespace {

// A step that appended one record, which does not mark the document dirty.
UndoStep appendedWithoutMark(const TrainList& trains) {
    UndoStep step;
    step.kind = UndoStep::Kind::Append;
    step.marksDirty = false;
    step.line = trains.count() - 1;
    step.records = {trains.find(step.line)};
    return step;
}

} // namespace

void EditorSession::newTrain() {
    if (!list_)
        return;
    addLineFor(list_->appendNew());
    history_.push(appendedWithoutMark(*list_));
    showCount();
}

void EditorSession::copyTrain(int selectedIndex) {
    if (!list_)
        return;
    // No line selected, or none at that index (an empty list has none): no source.
    const TrainRecord* source = selectedIndex >= 0 ? list_->find(selectedIndex) : nullptr;
    if (source) {
        addLineFor(list_->appendCopy(*source));
        history_.push(appendedWithoutMark(*list_));
    } else
        prompts_.showMessage(texts::selectCopySource());
    showCount();
}

void EditorSession::selectTrain(int selectedIndex) {
    current_ = list_ ? list_->find(selectedIndex) : nullptr;
    currentLine_ = selectedIndex < 0 ? 0 : selectedIndex;
    history_.closeTyping(); // typing into another train is another step
}

void EditorSession::renameTrain(std::string_view text, int selectedIndex) {
    if (!current_)
        return;
    recordEdit({EditedField::NameJa, 0}, true);
    writeText(current_->nameJa, text);
    TrainListBox& box = window_.trainListBox();
    if (selectedIndex >= 0 && selectedIndex < box.lineCount()) {
        box.deleteLine(selectedIndex);
        box.insertLine(selectedIndex, textOf(current_->nameJa));
        box.selectLine(selectedIndex);
    }
    markDirty();
}

} // namespace zq
