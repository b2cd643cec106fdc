/*
 * Holds the train list with its undo history, the selected line and the window title, and tells
 * the registered listeners of each change. Edits arrive as undo steps through perform, which
 * applies each step and then either merges it into the step still open for typing or pushes it
 * onto the history. Undo and redo revert or reapply a step, then select the line the step names.
 * Steps change the list through insertRecords, detachRecords, moveRecord and swapRecord, which
 * announce the lines touched and, where it changed, the count or current train.
 */
#include "session/TrainDocument.h"

#include "save/FileName.h"
#include "session/SessionTexts.h"
#include "session/UndoSteps.h"

#include <algorithm>

namespace zq {

TrainDocument::TrainDocument() = default;

TrainDocument::~TrainDocument() = default;

void TrainDocument::addListener(DocumentListener& listener) {
    // Duplicates are not checked: a listener added twice hears each change twice, and
    // removeListener erases every entry of it.
    listeners_.push_back(&listener);
}

void TrainDocument::removeListener(DocumentListener& listener) {
    std::erase(listeners_, &listener);
}

// A copy of the list: a listener may come or go while it hears of a change.
template <typename Call> void TrainDocument::announce(Call&& call) {
    const std::vector<DocumentListener*> listeners = listeners_;
    for (DocumentListener* listener : listeners)
        call(*listener);
}

QString TrainDocument::windowTitle() const {
    // The dirty mark is appended only while the history holds unsaved changes.
    return dirty() ? titleBase_ + texts::dirtyMark() : titleBase_;
}

void TrainDocument::setFileTitle(const QString& name) {
    fileName_ = name;
    // The base is the application title, separator, readable file name and separator; windowTitle
    // adds the dirty mark to it.
    titleBase_ =
        appTitle_ + texts::titleSeparator() + readableFileName(name) + texts::titleSeparator();
}

void TrainDocument::reset(std::unique_ptr<TrainList> list, const QString& fileName) {
    // An empty name means a new, unnamed document.
    if (fileName.isEmpty()) {
        fileName_ = texts::newDocumentName();
        titleBase_ = appTitle_ + fileName_;
    } else
        setFileTitle(fileName);
    history_.clear(); // the steps point into the list about to go
    list_ = std::move(list);
    // No line of the new list is chosen yet.
    selected_ = -1;
    announce([](DocumentListener& l) { l.documentReset(); });
    // Count, title and undo state are announced only after the history is cleared, so they
    // describe the new list.
    announceCount();
    followHistory();
}

void TrainDocument::release() {
    history_.clear();
    list_.reset();
    selected_ = -1;
    announce([](DocumentListener& l) { l.documentReset(); });
}

void TrainDocument::markSaved() {
    history_.markSaved();
    // Follows markSaved so that the dirty mark leaves the title.
    followHistory();
}

void TrainDocument::followHistory() {
    const QString title = windowTitle();
    announce([&](DocumentListener& l) { l.titleChanged(title); });
    const bool undo = canUndo(), redo = canRedo();
    announce([&](DocumentListener& l) { l.undoStateChanged(undo, redo); });
}

void TrainDocument::announceCount() {
    const QString label = texts::countLabel(list_ ? list_->count() : 0);
    announce([&](DocumentListener& l) { l.countChanged(label); });
}

void TrainDocument::announceCurrent() {
    announce([this](DocumentListener& l) { l.currentChanged(selected_); });
}

void TrainDocument::select(std::int32_t line) {
    if (!list_)
        return;
    selected_ = line >= 0 && line < list_->count() ? line : -1;
    history_.closeTyping(); // typing into another train is another step
    announceCurrent();
}

void TrainDocument::perform(std::unique_ptr<UndoStep> step) {
    if (!list_)
        return;
    // The open step is fetched before apply, so the new step can still be merged into it.
    UndoStep* open = history_.openStep();
    step->apply(*this);
    if (open && open->merge(*step))
        return; // the step being typed into holds the state before already
    history_.push(std::move(step));
    // Title and undo state are announced only for a pushed step, not for a merged one.
    followHistory();
}

void TrainDocument::undo() {
    if (!list_)
        return;
    if (UndoStep* step = history_.undo()) {
        step->revert(*this);
        followHistory();
        // Selecting after the revert also closes typing, so the next keystroke starts a new step.
        select(step->lineAfterRevert(*this));
    }
}

void TrainDocument::redo() {
    if (!list_)
        return;
    if (UndoStep* step = history_.redo()) {
        step->apply(*this);
        followHistory();
        select(step->lineAfterApply(*this));
    }
}

void TrainDocument::insertRecords(std::int32_t at, const std::vector<TrainRecord*>& records) {
    // The current train is remembered so that listeners hear of it only when it changed.
    const TrainRecord* before = current();
    for (std::size_t i = 0; i < records.size(); ++i)
        list_->attach(at + std::int32_t(i), records[i]);
    const auto count = std::int32_t(records.size());
    const std::int32_t selectedBefore = selected_;
    // The selection follows its train: selected 4, with 2 trains inserted at 3, becomes 6.
    if (selected_ >= at)
        selected_ += count;
    announce([&](DocumentListener& l) { l.linesInserted(at, count); });
    announceCount();
    if (current() != before || selected_ != selectedBefore)
        announceCurrent();
}

std::vector<TrainRecord*> TrainDocument::detachRecords(std::int32_t first, std::int32_t count) {
    const TrainRecord* before = current();
    std::vector<TrainRecord*> records(std::size_t(std::max(count, 0)));
    // Detaching from the back keeps the remaining indexes valid while the result keeps list order:
    // first 2 with a count of 3 detaches 4, 3 and 2 into records[2], [1] and [0].
    for (std::int32_t i = count; i-- > 0;)
        records[std::size_t(i)] = list_->detach(first + i);
    const std::int32_t selectedBefore = selected_;
    // Removing 2..4 moves selection 7 to 4 and clears a selection of 3.
    if (selected_ >= first + count)
        selected_ -= count;
    else if (selected_ >= first)
        selected_ = -1; // as the list box leaves it when its selected line goes
    announce([&](DocumentListener& l) { l.linesRemoved(first, count); });
    announceCount();
    if (current() != before || selected_ != selectedBefore)
        announceCurrent();
    return records;
}

std::vector<TrainRecord*> TrainDocument::takeAppended(std::int32_t first) {
    // Everything from first to the end is detached, last first, without any announcement;
    // copyTrains puts the lines back through an InsertLinesStep.
    std::vector<TrainRecord*> records(std::size_t(std::max(list_->count() - first, 0)));
    for (std::int32_t i = list_->count(); i-- > first;)
        records[std::size_t(i - first)] = list_->detach(i);
    return records;
}

void TrainDocument::moveRecord(std::int32_t from, std::int32_t to) {
    list_->move(from, to);
    announce([&](DocumentListener& l) { l.lineMoved(from, to); });
    // The selection stays on its line, which may now hold another train.
    if (selected_ >= std::min(from, to) && selected_ <= std::max(from, to))
        announceCurrent();
}

void TrainDocument::swapRecord(std::int32_t line, TrainRecord& other, FieldKey key) {
    if (TrainRecord* train = list_->find(line)) {
        // After the swap, other holds the train's former content.
        std::swap(*train, other);
        announce([&](DocumentListener& l) { l.fieldChanged(line, key); });
    }
}

void TrainDocument::editTrain(std::int32_t line, FieldKey key, const Store& store, bool typing) {
    // A missing list or a negative line makes no edit.
    const TrainRecord* train = list_ && line >= 0 ? list_->find(line) : nullptr;
    if (!train)
        return;
    auto after = std::make_unique<TrainRecord>(*train);
    store(*after);
    // An unchanged train makes no step, so no empty undo entry appears.
    if (*after == *train)
        return; // the train already holds it: no edit
    perform(std::make_unique<RecordSwapStep>(line, std::move(after), key, typing));
}

} // namespace zq
