// The commands that grow the document by one train.
#include "session/EditorSession.h"

#include "session/SessionTexts.h"

namespace zq {

void EditorSession::newTrain() {
    TrainList* list = document_.mutableList();
    if (!list)
        return;
    const std::int32_t first = list->count();
    list->appendNew();
    appendAsStep(first, false);
}

void EditorSession::copyTrain() {
    TrainList* list = document_.mutableList();
    if (!list)
        return;
    // No line selected, or none at that index (an empty list has none): no source.
    const std::int32_t selected = document_.selectedLine();
    const TrainRecord* source = selected >= 0 ? list->find(selected) : nullptr;
    if (!source) {
        prompts_.showMessage(texts::selectCopySource());
        return;
    }
    const std::int32_t first = list->count();
    list->appendCopy(*source);
    appendAsStep(first, false);
}

} // namespace zq
