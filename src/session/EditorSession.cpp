#include "session/EditorSession.h"

#include "session/SessionTexts.h"

namespace zq {

EditorSession::EditorSession(SessionWindow& window, Prompts& prompts)
    : window_(window), prompts_(prompts) {}

EditorSession::~EditorSession() = default;

void EditorSession::beginInitialization() {
    current_ = nullptr;
    history_.clear();
    list_.reset();
    updating_ = false;
}

void EditorSession::initialize() {
    appTitle_ = texts::appTitle();
    newDocument();
}

QString EditorSession::windowTitle() const {
    return dirty_ ? titleBase_ + texts::dirtyMark() : titleBase_;
}

void EditorSession::markDirty() {
    if (updating_)
        return; // a display storing back what it shows is no change
    dirty_ = true;
    window_.titleChanged(windowTitle());
}

void EditorSession::markClean() {
    dirty_ = false;
    history_.markSaved();
    window_.titleChanged(windowTitle());
}

bool EditorSession::confirmSave(SaveQuestion question) {
    if (!dirty_)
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
    fileName_ = name;
    titleBase_ = appTitle_ + texts::titleSeparator() + name + texts::titleSeparator();
}

void EditorSession::newDocument() {
    fileName_ = texts::newDocumentName();
    titleBase_ = appTitle_ + fileName_;
    window_.titleChanged(titleBase_);
    current_ = nullptr; // it points into the list about to go
    list_ = std::make_unique<TrainList>();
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
    current_ = nullptr; // it, and the steps, point into the list
    history_.clear();
    list_.reset();
}

void EditorSession::showCount() {
    window_.countChanged(texts::countLabel(list_ ? list_->count() : 0));
}

void EditorSession::addLineFor(const TrainRecord& record) {
    window_.trainListBox().addLine(textOf(record.nameJa));
}

} // namespace zq
