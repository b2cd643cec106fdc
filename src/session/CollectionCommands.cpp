// The commands that manage the document as a collection: trains added from files, a train
// deleted, a train moved one line. Each is one undo step that marks the document dirty.
#include "session/EditorSession.h"

#include "formats/Cp932.h"
#include "formats/EditorOpen.h"
#include "save/FileName.h"
#include "save/MemoryBudget.h"
#include "session/SessionTexts.h"
#include "session/UndoSteps.h"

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
    TrainList* list = document_.mutableList();
    if (!list)
        return;
    const std::vector<ChosenFile> files = prompts_.chooseFiles(trainFilesDialog());
    const std::int32_t first = list->count();
    QStringList unreadable;
    for (const ChosenFile& file : files) {
        LoadResult loaded = loadTrainsOf(file.path);
        const bool fits = loaded.list && qint64(list->count()) + loaded.list->count() <=
                                             std::numeric_limits<std::int32_t>::max();
        if (loaded.status != FileStatus::Ok || !fits || !appendAll(*list, *loaded.list))
            unreadable << readableFileName(file.fileName);
    }
    if (list->count() > first)
        appendAsStep(first, true);
    if (!unreadable.isEmpty())
        prompts_.showMessage(texts::unreadableFiles() + QStringLiteral("\n") +
                             unreadable.join(QStringLiteral("\n")));
}

void EditorSession::deleteTrain() {
    const TrainList* list = document_.list();
    const std::int32_t selected = document_.selectedLine();
    const TrainRecord* train = list && selected >= 0 ? list->find(selected) : nullptr;
    if (!train) {
        prompts_.showMessage(texts::noTrainSelected());
        return;
    }
    if (list->count() == 1) {
        prompts_.showMessage(texts::cannotDeleteLast());
        return;
    }
    const QString name = cp932::decodeLenient(textOf(train->nameJa));
    if (prompts_.askYesNo(texts::deleteCaption(), texts::deleteQuestion(name)) != Answer::Yes)
        return;
    document_.perform(std::make_unique<RemoveLinesStep>(std::vector<std::int32_t>{selected}));
    document_.select(std::min(selected, list->count() - 1));
}

void EditorSession::moveTrain(int delta) {
    const TrainList* list = document_.list();
    const std::int32_t selected = document_.selectedLine();
    const std::int32_t target = selected + delta;
    if (!list || selected < 0 || selected >= list->count() || target < 0 ||
        target >= list->count() || delta == 0)
        return;
    document_.perform(std::make_unique<MoveLineStep>(selected, target));
    document_.select(target);
}

} // namespace zq
