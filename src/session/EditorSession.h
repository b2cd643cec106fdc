#pragma once

#include "formats/FileResult.h"
#include "save/RememberedFile.h"
#include "session/Prompts.h"
#include "session/TrainDocument.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace zq {

enum class SaveQuestion { Replace, Exit };

// The commands over the document, with their prompts: the file commands, the train list and
// collection commands, find. Each changes the document only through its operations and steps,
// so that every view hears of it; the commands call no view.
class EditorSession {
  public:
    explicit EditorSession(Prompts& prompts);
    ~EditorSession();
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    TrainDocument& document() { return document_; }
    const TrainDocument& document() const { return document_; }
    const QString& zqtPath() const { return zqtPath_; } // last single-train file
    const QString& datPath() const { return datPath_; } // last train data file

    // Sets appTitle and starts the first document, a new one.
    void initialize();

    // true: proceed. Yes answers proceed only when the save really wrote the file; a cancelled
    // or failed save aborts, so that the caller keeps the edits the user asked to keep.
    bool confirmSave(SaveQuestion question);

    // File commands.
    void loadCommand();
    bool saveCommand(); // true when the file was written completely
    void exportCommand();
    void importCommand();
    void newDataCommand();
    // OK: asks the exit question, then runs `validate` (the window's check of its controls);
    // true when the window may close, the document then released.
    template <typename Validate> bool okCommand(Validate&& validate) {
        if (!confirmSave(SaveQuestion::Exit) || !validate())
            return false;
        document_.release();
        return true;
    }
    bool cancelCommand(); // true when the window may close, the document then released

    // Opens a file handed over by the user (the command line, a drop) as the load command (a
    // train data file) or the import command (a name ending in ".zqt", in any case) would
    // after their file dialog: the replace question first, "ファイルオープンエラー" when it
    // cannot be read (with the file's path, as no dialog showed it), the document then
    // unchanged. false when it was not opened.
    bool openFile(const QString& path);
    // Several files handed over at once: the first is opened as openFile does, and a message
    // says that only one file is opened at a time (and which one, when it opened).
    void openFiles(const QStringList& paths);
    // The window became active: says once when its file was changed by another program.
    void windowActivated();

    // Train list commands, on the document's selected line. New train and Copy train append
    // without marking the document dirty; copyTrain reports a missing source (no line
    // selected, an empty document).
    void newTrain();
    void copyTrain();

    // Managing the collection. Each is one undo step that marks the document dirty.
    // Appends the trains of the files chosen in one open dialog, in the order chosen; files
    // that cannot be read are named in one message and add nothing.
    void addTrainsFromFiles();
    // After a Yes/No question naming the train; the line that takes its place (or the new last
    // line) is selected and shown. The last train of a document stays.
    void deleteTrain();
    // One line up (-1) or down (+1); the train stays selected and shown. Nothing happens at the
    // top, at the bottom or with no line selected.
    void moveTrain(int delta);

    // Find: asks for a part of a name and shows the next train after the selected line (from
    // the first when none is selected) whose Japanese or English name contains it, compared
    // folded (width and case, NameFolding.h), wrapping around; a message when none does.
    // findNext repeats the last search (asks first when there was none).
    void findCommand();
    void findNextCommand();

  private:
    void newDocument();
    // `named`: a failure's message names the file.
    bool loadChosen(const ChosenFile& file, bool named = false);
    bool importChosen(const ChosenFile& file, bool named = false);
    bool openHandedOver(const QString& path);
    // Appends the records the list gained from `first` on as one step.
    void appendAsStep(std::int32_t first, bool marksDirty);
    void findFrom(int selectedIndex);
    // Shows the message for a failed file operation; true when `status` is a success.
    bool fileSucceeded(FileStatus status, const QString& path = QString());
    // Offers the old content back when a save of the file was interrupted in the middle.
    void offerInterruptedSave(const ChosenFile& file);
    // Whether the save may go on over a file another program changed since it was read.
    bool mayOverwrite(const ChosenFile& file);

    TrainDocument document_;
    Prompts& prompts_;
    QString zqtPath_;
    QString datPath_;
    RememberedFile onDisk_; // the train data file as it was read or last saved
    QString findText_;
};

} // namespace zq
