#include "session/EditorSession.h"

#include "session/SessionTexts.h"
#include "session/UndoSteps.h"

namespace zq {

EditorSession::EditorSession(Prompts& prompts) : prompts_(prompts) {}

EditorSession::~EditorSession() = default;

void EditorSession::initialize() {
    document_.setAppTitle(texts::appTitle());
    newDocument();
}

bool EditorSession::confirmSave(SaveQuestion question) {
    if (!document_.dirty())
        return true;
    const QString text =
        question == SaveQuestion::Replace ? texts::replaceQuestion() : texts::exitQuestion();
    switch (prompts_.askYesNoCancel(texts::saveCaption(), text)) {
    case Answer::Yes:
        // The user asked to keep the edits: when they were not saved, nothing may drop them.
        return saveCommand();
    case Answer::No:
        return true;
    case Answer::Cancel:
        break;
    }
    return false;
}

// A new document holds one new train, which is no step.
void EditorSession::newDocument() {
    auto list = std::make_unique<TrainList>();
    list->appendNew();
    document_.reset(std::move(list), QString());
}

void EditorSession::newDataCommand() {
    if (confirmSave(SaveQuestion::Replace))
        newDocument();
}

bool EditorSession::cancelCommand() {
    if (!confirmSave(SaveQuestion::Exit))
        return false;
    document_.release();
    return true;
}

void EditorSession::appendAsStep(std::int32_t first, bool marksDirty) {
    // The step's first apply puts them in, so that every view hears of them.
    document_.perform(
        std::make_unique<InsertLinesStep>(first, document_.takeAppended(first), marksDirty));
}

} // namespace zq
