// The commands that manage the document as a collection: trains added from files, a train
// deleted, a train moved one line. Each keeps the list, the list box, the count label, the
// selection and `current` in step, and is one undo step that marks the document dirty.
#include "session/EditorSession.h"

#include "formats/Cp932.h"
#include "formats/EditorOpen.h"
#include "formats/SingleTrainFile.h"
#include "formats/TrainDataFile.h"
#include "formats/TrainFileProbe.h"
#include "save/MemoryBudget.h"
#include "session/SessionTexts.h"

#include <QStringList>
#include <limits>
#include <new>

namespace zq {

namespace {

FileDialogRequest trainFilesDialog() {
    FileDialogRequest r;
    r.kind = FileDialogRequest::Kind::Open;
    r.filter = texts::trainFilesFilter();
    r.fileMustExist = true;
    return r;
}

// The files trains are added from are only read: a read-only file serves as well. A ".zqt"
// that starts with "TRDT" is a train data file misnamed: read as one train it would be garbage.
LoadResult loadTrainsOf(const QString& path) {
    return loadByName(path, FileAccess::ReadOnly);
}

// Copies the trains of `from` to the end of `to`, all or none: false when they do not fit in
// the memory there is.
bool appendAll(TrainList& to, const TrainList& from) {
    if (!fitsInMemory(from.count(), qint64(sizeof(TrainRecord))))
        return false;
    const std::int32_t before = to.count();
    try {
        for (std::int32_t i = 0; i < from.count(); ++i)
            to.appendCopy(*from.find(i));
        return true;
    } catch (const std::bad_alloc&) {
        while (to.count() > before)
            to.detach(to.count() - 1);
        return false;
    }
}

} // namespace

void EditorSession::addTrainsFromFiles() {
    if (!list_)
        return;
    const std::vector<ChosenFile> files = prompts_.chooseFiles(trainFilesDialog());
    const std::int32_t first = list_->count();
    QStringList unreadable;
    for (const ChosenFile& file : files) {
        LoadResult loaded = loadTrainsOf(file.path);
        const bool fits = loaded.list && qint64(list_->count()) + loaded.list->count() <=
                                             std::numeric_limits<std::int32_t>::max();
        if (loaded.status != FileStatus::Ok || !fits || !appendAll(*list_, *loaded.list))
            unreadable << file.fileName;
    }
    if (list_->count() > first) {
        UndoStep step;
        step.kind = UndoStep::Kind::Append;
        step.line = first;
        for (std::int32_t i = first; i < list_->count(); ++i)
            step.records.push_back(list_->find(i));
        history_.push(std::move(step));
        appendLines(first);
        showCount();
        markDirty();
    }
    if (!unreadable.isEmpty())
        prompts_.showMessage(texts::unreadableFiles() + QStringLiteral("\n") +
                             unreadable.join(QStringLiteral("\n")));
}

void EditorSession::deleteTrain(int selectedIndex) {
    const TrainRecord* train = list_ && selectedIndex >= 0 ? list_->find(selectedIndex) : nullptr;
    if (!train) {
        prompts_.showMessage(texts::noTrainSelected());
        return;
    }
    if (list_->count() == 1) {
        prompts_.showMessage(texts::cannotDeleteLast());
        return;
    }
    const QString name = cp932::decodeLenient(textOf(train->nameJa));
    if (prompts_.askYesNo(texts::deleteCaption(), texts::deleteQuestion(name)) != Answer::Yes)
        return;
    UndoStep step;
    step.kind = UndoStep::Kind::Remove;
    step.line = selectedIndex;
    step.records = {list_->detach(selectedIndex)};
    history_.push(std::move(step));
    window_.trainListBox().deleteLine(selectedIndex);
    showCount();
    markDirty();
    showLine(std::min(selectedIndex, list_->count() - 1));
}

void EditorSession::moveTrain(int selectedIndex, int delta) {
    const std::int32_t target = selectedIndex + delta;
    if (!list_ || selectedIndex < 0 || selectedIndex >= list_->count() || target < 0 ||
        target >= list_->count() || delta == 0)
        return;
    list_->move(selectedIndex, target);
    UndoStep step;
    step.kind = UndoStep::Kind::Move;
    step.line = selectedIndex;
    step.target = target;
    history_.push(std::move(step));
    rewriteLine(selectedIndex);
    rewriteLine(target);
    markDirty();
    showLine(target);
}

void EditorSession::appendLines(std::int32_t from) {
    for (std::int32_t i = from; i < list_->count(); ++i)
        addLineFor(*list_->find(i));
}

void EditorSession::removeLines(std::int32_t from) {
    TrainListBox& box = window_.trainListBox();
    while (box.lineCount() > from)
        box.deleteLine(box.lineCount() - 1);
}

void EditorSession::rewriteLine(std::int32_t line) {
    TrainListBox& box = window_.trainListBox();
    const TrainRecord* train = list_->find(line);
    if (!train || line < 0 || line >= box.lineCount())
        return;
    const bool selected = box.selectedLine() == line;
    box.deleteLine(line);
    box.insertLine(line, textOf(train->nameJa));
    if (selected)
        box.selectLine(line);
}

void EditorSession::showLine(std::int32_t line) {
    window_.trainListBox().selectLine(list_ && line < list_->count() ? line : -1);
    window_.showTrain();
}

} // namespace zq
