// The commands that grow the document and move about in it, keeping the list box and the count
// label in step with the train list.
#include "EditorSession.h"

#include "SessionTexts.h"

namespace zq {

void EditorSession::newTrain() {
    if (!list)
        return;
    addLineFor(list->appendNew());
    showCount();
}

void EditorSession::copyTrain(int lineCount, int selectedIndex) {
    if (!list)
        return;
    const TrainRecord* source =
        lineCount > 0 && selectedIndex >= 0 ? list->find(selectedIndex) : nullptr;
    if (source)
        addLineFor(list->appendCopy(*source));
    else
        prompts_.showMessage(texts::selectCopySource());
    showCount();
}

void EditorSession::selectTrain(int selectedIndex) {
    current = list ? list->find(selectedIndex) : nullptr;
}

void EditorSession::renameTrain(std::string_view text, int selectedIndex) {
    if (!current || !window_.nameEditHasFocus())
        return;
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
