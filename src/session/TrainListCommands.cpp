// The commands that grow the document and move about in it, keeping the list box and the count
// label in step with the train list.
#include "EditorSession.h"

#include "SessionTexts.h"

namespace zq {

namespace {

// A step that appended one record, which does not mark the document dirty.
UndoStep appendedWithoutMark(const TrainList& list) {
    UndoStep step;
    step.kind = UndoStep::Kind::Append;
    step.marksDirty = false;
    step.line = list.count() - 1;
    step.records = {list.find(step.line)};
    return step;
}

} // namespace

void EditorSession::newTrain() {
    if (!list)
        return;
    addLineFor(list->appendNew());
    history_.push(appendedWithoutMark(*list));
    showCount();
}

void EditorSession::copyTrain(int selectedIndex) {
    if (!list)
        return;
    // No line selected, or none at that index (an empty list has none): no source.
    const TrainRecord* source = selectedIndex >= 0 ? list->find(selectedIndex) : nullptr;
    if (source) {
        addLineFor(list->appendCopy(*source));
        history_.push(appendedWithoutMark(*list));
    } else
        prompts_.showMessage(texts::selectCopySource());
    showCount();
}

void EditorSession::selectTrain(int selectedIndex) {
    current = list ? list->find(selectedIndex) : nullptr;
    currentLine_ = selectedIndex < 0 ? 0 : selectedIndex;
    history_.closeTyping(); // typing into another train is another step
}

void EditorSession::renameTrain(std::string_view text, int selectedIndex) {
    if (!current || !window_.nameEditHasFocus())
        return;
    recordEdit({EditedField::NameJa, 0}, true);
    writeText(current->nameJa, text);
    TrainListBox& box = window_.trainListBox();
    if (selectedIndex >= 0 && selectedIndex < box.lineCount()) {
        box.deleteLine(selectedIndex);
        box.insertLine(selectedIndex, textOf(current->nameJa));
        box.selectLine(selectedIndex);
    }
    markDirty();
}

} // namespace zq
