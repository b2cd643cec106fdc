#include "EditorSession.h"

#include "SessionTexts.h"

namespace zq {

EditorSession::EditorSession(SessionWindow& window, Prompts& prompts)
    : window_(window), prompts_(prompts) {}

EditorSession::~EditorSession() = default;

void EditorSession::initialize() {
    appTitle = texts::appTitle();
    newDocument();
}

QString EditorSession::windowTitle() const {
    return dirty ? titleBase + texts::dirtyMark() : titleBase;
}

void EditorSession::markDirty() {
    if (updating)
        return; // a display storing back what it shows is no change
    dirty = true;
    window_.setWindowTitle(windowTitle());
}

void EditorSession::markClean() {
    dirty = false;
    history_.markSaved();
    window_.setWindowTitle(windowTitle());
}

bool EditorSession::confirmSave(SaveQuestion question) {
    if (!dirty)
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

void EditorSession::setFileTitle(const QString& name) {
    fileName = name;
    titleBase = appTitle + texts::titleSeparator() + name + texts::titleSeparator();
}

void EditorSession::newDocument() {
    fileName = texts::newDocumentName();
    titleBase = appTitle + fileName;
    window_.setWindowTitle(titleBase);
    current = nullptr; // it points into the list about to go
    list = std::make_unique<TrainList>();
    newTrain();
    history_.clear(); // the new document's train is no step
    window_.showTrain();
    markClean();
}

void EditorSession::newDataCommand() {
    if (!confirmSave(SaveQuestion::Replace))
        return;
    window_.trainListBox().clear();
    newDocument();
}

bool EditorSession::cancelCommand() {
    if (!confirmSave(SaveQuestion::Exit))
        return false;
    releaseDocument();
    return true;
}

void EditorSession::releaseDocument() {
    current = nullptr; // it points into the list
    list.reset();
}

void EditorSession::showCount() {
    window_.setCountLabel(texts::countLabel(list ? list->count() : 0));
}

void EditorSession::addLineFor(const TrainRecord& record) {
    window_.trainListBox().addLine(textOf(record.nameJa));
}

} // namespace zq
