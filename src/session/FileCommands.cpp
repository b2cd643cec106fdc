// The four file commands of the editing session: load, save, export and import.
#include "session/EditorSession.h"

#include "formats/EditorOpen.h"
#include "formats/SingleTrainFile.h"
#include "formats/TrainDataFile.h"
#include "save/FileLock.h"
#include "save/FileName.h"
#include "save/SafetyCopy.h"
#include "session/SessionTexts.h"

#include <QFileInfo>

namespace zq {

namespace {

FileDialogRequest trainDataDialog(FileDialogRequest::Kind kind, const QString& initialName) {
    FileDialogRequest r;
    r.kind = kind;
    r.filter = texts::trainDataFilter();
    r.defaultExtension = texts::trainDataExtension();
    r.initialName = initialName;
    r.fileMustExist = kind == FileDialogRequest::Kind::Open;
    r.overwritePrompt = kind == FileDialogRequest::Kind::Save;
    return r;
}

FileDialogRequest singleTrainDialog(FileDialogRequest::Kind kind, const QString& initialName) {
    FileDialogRequest r = trainDataDialog(kind, initialName);
    r.filter = texts::singleTrainFilter();
    r.defaultExtension = texts::singleTrainExtension();
    return r;
}

} // namespace

bool EditorSession::fileSucceeded(FileStatus status, const QString& path) {
    switch (status) {
    case FileStatus::Ok:
        return true;
    case FileStatus::CannotOpen: // the editor's one message for a file it cannot take
    case FileStatus::ShorterThanCount:
    case FileStatus::ShorterThanBlock:
    case FileStatus::ReadFailed:
    case FileStatus::CannotWrite:
        prompts_.showMessage(path.isEmpty() ? texts::openError()
                                            : texts::aboutFile(texts::openError(), path));
        break;
    case FileStatus::WriteFailed:
        prompts_.showMessage(texts::writeError());
        break;
    case FileStatus::OutOfMemory:
        prompts_.showMessage(texts::outOfMemory());
        break;
    case FileStatus::Damaged:
        prompts_.showMessage(texts::writeErrorNotRestored());
        break;
    case FileStatus::NotRegularFile:
        prompts_.showMessage(texts::notRegularFile());
        break;
    case FileStatus::Busy:
        prompts_.showMessage(texts::fileBusy());
        break;
    case FileStatus::NoSafetyCopy:
        prompts_.showMessage(texts::noSafetyCopy());
        break;
    }
    return false;
}

void EditorSession::loadCommand() {
    if (!confirmSave(SaveQuestion::Replace))
        return;
    const auto file = prompts_.chooseFile(
        trainDataDialog(FileDialogRequest::Kind::Open, texts::defaultTrainDataName()));
    if (file)
        loadChosen(*file);
}

void EditorSession::offerInterruptedSave(const ChosenFile& file) {
    if (findSafetyCopy(fileNameBytes(file.path)).isEmpty() ||
        prompts_.askYesNo(texts::interruptedSaveCaption(),
                          texts::interruptedSaveQuestion(file.fileName)) != Answer::Yes)
        return;
    fileSucceeded(fileStatusOf(restoreSafetyCopy(fileNameBytes(file.path))));
}

bool EditorSession::mayOverwrite(const ChosenFile& file) {
    return !onDisk_.changedOnDisk(file.path) ||
           prompts_.askYesNoDefaultNo(texts::saveCaption(),
                                      texts::changedOnDiskQuestion(file.fileName)) == Answer::Yes;
}

void EditorSession::windowActivated() {
    if (onDisk_.changeToReport())
        prompts_.showMessage(texts::changedOnDiskNotice(QFileInfo(datPath_).fileName()));
}

bool EditorSession::loadChosen(const ChosenFile& file, bool named) {
    offerInterruptedSave(file);
    SaveStatus locked = SaveStatus::Ok; // not read while another program writes it
    const FileLock lock = FileLock::acquire(fileNameBytes(file.path), kSaveLockWaitMs, locked);
    LoadResult loaded = locked == SaveStatus::Ok ? loadAs(file.path, TrainFileKind::TrainData)
                                                 : loadFailure(FileStatus::Busy);
    if (!fileSucceeded(loaded.status, named ? file.path : QString()))
        return false; // the old document stays whole
    datPath_ = file.path;
    onDisk_.remember(file.path);
    document_.reset(std::move(loaded.list), file.fileName);
    return true;
}

bool EditorSession::saveCommand() {
    TrainList* list = document_.mutableList(); // the writer's signature; it changes nothing
    if (!list)
        return false;
    const auto file = prompts_.chooseFile(trainDataDialog(FileDialogRequest::Kind::Save, datPath_));
    if (!file)
        return false;
    if (!mayOverwrite(*file))
        return false; // the file and the edits stay as they are
    SaveStatus locked = SaveStatus::Ok;
    const FileLock lock = FileLock::acquire(fileNameBytes(file->path), kSaveLockWaitMs, locked);
    // Only a complete write counts: a failed one leaves dirty, the title and datPath alone.
    if (!fileSucceeded(locked == SaveStatus::Ok ? saveTrainDataFile(file->path, *list)
                                                : FileStatus::Busy))
        return false;
    datPath_ = file->path;
    onDisk_.remember(file->path);
    document_.setFileTitle(file->fileName);
    document_.markSaved();
    return true;
}

void EditorSession::exportCommand() {
    const int selected = document_.selectedLine();
    TrainRecord* record = document_.hasDocument() && selected >= 0
                              ? document_.mutableList()->find(selected)
                              : nullptr;
    if (!record) {
        prompts_.showMessage(texts::noTrainSelected());
        return;
    }
    const auto file =
        prompts_.chooseFile(singleTrainDialog(FileDialogRequest::Kind::Save, zqtPath_));
    if (!file)
        return;
    if (fileSucceeded(saveSingleTrainFile(file->path, *record)))
        zqtPath_ = file->path;
}

void EditorSession::importCommand() {
    if (!confirmSave(SaveQuestion::Replace))
        return;
    const auto file =
        prompts_.chooseFile(singleTrainDialog(FileDialogRequest::Kind::Open, QString()));
    if (file)
        importChosen(*file);
}

bool EditorSession::importChosen(const ChosenFile& file, bool named) {
    // The import command reads the file chosen as one train whatever it holds (a train data file
    // gives a train of its first bytes). A file handed over by its name is opened by the rule of
    // opening by name, which refuses a train data file named ".zqt" rather than make a garbage
    // train of it.
    LoadResult loaded =
        named ? loadByName(file.path) : loadAs(file.path, TrainFileKind::SingleTrain);
    if (!fileSucceeded(loaded.status, named ? file.path : QString()))
        return false;
    zqtPath_ = file.path; // datPath stays: a later save proposes the last train data file
    document_.reset(std::move(loaded.list), file.fileName);
    return true;
}

bool EditorSession::openFile(const QString& path) {
    return confirmSave(SaveQuestion::Replace) && openHandedOver(path);
}

bool EditorSession::openHandedOver(const QString& path) {
    const QFileInfo info(path);
    const ChosenFile file{info.absoluteFilePath(), info.fileName()};
    return kindByName(file.path) == TrainFileKind::SingleTrain ? importChosen(file, true)
                                                               : loadChosen(file, true);
}

void EditorSession::openFiles(const QStringList& paths) {
    if (paths.isEmpty() || !confirmSave(SaveQuestion::Replace))
        return;
    const bool opened = openHandedOver(paths.front());
    if (paths.size() > 1)
        prompts_.showMessage(opened ? texts::onlyFirstOpened(QFileInfo(paths.front()).fileName())
                                    : texts::noneOfSeveralOpened());
}

} // namespace zq
