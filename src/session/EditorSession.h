#pragma once

#include "formats/FileResult.h"
#include "model/TrainList.h"
#include "save/RememberedFile.h"
#include "session/CarCountRule.h"
#include "session/Prompts.h"
#include "session/SessionWindow.h"
#include "session/UndoHistory.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zq {

enum class SaveQuestion { Replace, Exit };

// The document held by the editor window: its train list, the train on display, the paths last
// used, the title and the dirty state, with every command and field edit the window runs. The
// state is the session's own: it changes only through these operations, and the window hears
// of each change it shows through its DocumentListener side.
// Record texts are code-page-932 byte strings here; the window converts them.
class EditorSession {
  public:
    EditorSession(SessionWindow& window, Prompts& prompts);
    ~EditorSession();
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    // The document state, read only.
    const QString& zqtPath() const { return zqtPath_; } // last single-train file
    const QString& datPath() const { return datPath_; } // last train data file
    const QString& appTitle() const { return appTitle_; }
    const QString& titleBase() const { return titleBase_; } // the title without the dirty mark
    const QString& fileName() const { return fileName_; }
    bool updating() const { return updating_; } // a display of the current train is under way
    bool dirty() const { return dirty_; }
    const TrainRecord* current() const { return current_; } // the train on display, if any
    const TrainList* list() const { return list_.get(); }   // none before the first document
    bool hasDocument() const { return list_ != nullptr; }

    // Raises `updating` while the window fills its controls from the current train, so that
    // the edits its handlers store back leave the document clean. Nested displays keep it
    // raised: only the guard that raised it lowers it again.
    class DisplayGuard {
      public:
        explicit DisplayGuard(EditorSession& session)
            : session_(session), raised_(!session.updating_) {
            session_.updating_ = true;
        }
        ~DisplayGuard() {
            if (raised_)
                session_.updating_ = false;
        }
        DisplayGuard(const DisplayGuard&) = delete;
        DisplayGuard& operator=(const DisplayGuard&) = delete;

      private:
        EditorSession& session_;
        bool raised_;
    };

    // The document side of the window's initialization. First: no document, no display under
    // way (notifications that arrive while the controls are set up find no list).
    void beginInitialization();
    // Its last step: sets appTitle and starts the first document (the list box is still empty
    // then).
    void initialize();

    // The document as a whole.
    void markDirty();
    void markClean();
    // true: proceed. Yes answers proceed only when the save really wrote the file; a cancelled
    // or failed save aborts, so that the caller keeps the edits the user asked to keep.
    bool confirmSave(SaveQuestion question);
    void setFileTitle(const QString& name);
    void newDocument();
    QString windowTitle() const; // titleBase, plus " *" while dirty

    // File commands.
    void loadCommand();
    bool saveCommand(); // true when the file was written completely
    void exportCommand();
    void importCommand();
    void newDataCommand();
    // OK: asks the exit question, then runs `validate` (the dialog's read-back); true when the
    // dialog may close, the document then released.
    template <typename Validate> bool okCommand(Validate&& validate) {
        if (!confirmSave(SaveQuestion::Exit) || !validate())
            return false;
        releaseDocument();
        return true;
    }
    bool cancelCommand(); // true when the dialog may close, the document then released

    // Opens a file handed over by the user (the command line, a drop) as the load command (a
    // train data file) or the import command (a name ending in ".zqt", in any case) would
    // after their file dialog: the replace question first, "ファイルオープンエラー" when it
    // cannot be read, the document then unchanged.
    void openFile(const QString& path);
    // The window became active: says once when its file was changed by another program.
    void windowActivated();

    // Train list commands. None of them needs a train; copyTrain reports a missing source (no
    // line selected, an empty document), selectTrain leaves no current train and renameTrain does
    // nothing.
    void newTrain();
    void copyTrain(int selectedIndex);
    void selectTrain(int selectedIndex); // current = list.find(selectedIndex)
    // Stores a new name for the current train and relists it. The window decides which change
    // of the name edit is a rename (a display writing the name is none).
    void renameTrain(std::string_view text, int selectedIndex);

    // Managing the collection. Each is one undo step that marks the document dirty.
    // Appends the trains of the files chosen in one open dialog, in the order chosen; files
    // that cannot be read are named in one message and add nothing.
    void addTrainsFromFiles();
    // After a Yes/No question naming the train; the line that takes its place (or the new last
    // line) is selected and shown. The last train of a document stays.
    void deleteTrain(int selectedIndex);
    // One line up (-1) or down (+1); the train stays selected and shown. Nothing happens at the
    // top, at the bottom or with no line selected.
    void moveTrain(int selectedIndex, int delta);

    // Undo and redo of every stored edit and list change since the document was loaded,
    // imported or created. Each shows the train it changed and selects its line; where it takes
    // a train away, the line above (or the first) is shown. `dirty` follows the saved point.
    void undo();
    void redo();
    bool canUndo() const { return history_.canUndo(); }
    bool canRedo() const { return history_.canRedo(); }
    // The next typed edit starts a step of its own (the user turned to another control).
    void endTyping() { history_.closeTyping(); }

    // Find: asks for a part of a name and shows the next train after the selected line (from
    // the first when none is selected) whose Japanese or English name contains it, Latin
    // letters in any case, wrapping around; a message when none does. findNext repeats the
    // last search (asks first when there was none).
    void findCommand();
    void findNextCommand();

    // Field edits of the current train. Without a current train (before the first document, or
    // in a document without trains) they change nothing. Indexes outside their range (car
    // position 0..6, pattern 0..19, formation 0..5, a slot outside the formation) are ignored.
    // Texts are cut to their field; a text as long as its field is stored without terminator.
    // The car-count edits return the counts to show, or none when there is no current train.
    std::optional<CarCounts> setStandardCars(CarCounts shown);
    std::optional<CarCounts> setMaxCars(CarCounts shown);
    std::optional<CarCounts> setMinCars(CarCounts shown);
    void setTrainType(std::int32_t index);
    void setCompany(std::int32_t index);
    void setTrainId(std::int32_t value);
    void setSpeed(std::int32_t value);
    void setFare(std::int32_t value);
    void setStartSound(std::int32_t value);
    void setDriveSound(std::int32_t value);
    void setHornSound(std::int32_t value);
    void setBrakeSound(std::int32_t value);
    void setCapacity(int carPosition, std::int32_t value);
    void setRunningCost(int carPosition, std::int32_t value);
    void setPrice(int carPosition, std::int32_t value);
    void setNameEn(std::string_view text);
    void setImageFolder(std::string_view text);
    void setDescriptionJa(std::string_view text);
    void setPatternLighting(int pattern, std::string_view text);
    void setPatternBody(int pattern, std::string_view text);
    void setPatternLight(int pattern, std::string_view text);
    void setReverseNumber(int pattern, std::int32_t value);
    void setFormationImage(int formation, int slot, std::uint32_t value);
    void setFormationReversed(int formation, const std::array<bool, 7>& checked);

  private:
    // Before a field of the current train is stored: the undo step it belongs to. Nothing while
    // a display runs (`updating`). `typing`: further edits of the same field join the step.
    void recordEdit(FieldKey key, bool typing);
    // Stores into the current train (nothing without one) as the edit `key`, then marks dirty.
    // `typing`: further edits of the same field join its undo step.
    template <typename Store> void edit(FieldKey key, Store&& store, bool typing = true);
    std::optional<CarCounts> editCarCounts(EditedField field, CarCounts counts);
    void loadChosen(const ChosenFile& file);
    void importChosen(const ChosenFile& file);
    std::int32_t currentLine() const;
    // Shows the line's train: selects it (none for -1) and runs the display.
    void showLine(std::int32_t line);
    void rewriteLine(std::int32_t line);
    void takeBack(UndoStep& step);
    void doAgain(UndoStep& step);
    void followHistory(); // dirty and the title from the history
    void appendLines(std::int32_t from);
    void removeLines(std::int32_t from);
    void findFrom(int selectedIndex);
    void releaseDocument(); // when the dialog closes
    void showCount();
    void addLineFor(const TrainRecord& record);
    // Makes a freshly read list the document: list box, count label, current, clean, shown.
    void takeDocument(std::unique_ptr<TrainList> newList, const ChosenFile& file);
    // Shows the message for a failed file operation; true when `status` is a success.
    bool fileSucceeded(FileStatus status);
    // Offers the old content back when a save of the file was interrupted in the middle.
    void offerInterruptedSave(const ChosenFile& file);
    // Whether the save may go on over a file another program changed since it was read.
    bool mayOverwrite(const ChosenFile& file);

    QString zqtPath_;
    QString datPath_;
    RememberedFile onDisk_; // the train data file as it was read or last saved
    QString appTitle_;
    bool updating_ = false;
    bool dirty_ = false;
    QString titleBase_;
    QString fileName_;
    TrainRecord* current_ = nullptr;
    std::unique_ptr<TrainList> list_;
    SessionWindow& window_;
    Prompts& prompts_;
    UndoHistory history_;
    std::int32_t currentLine_ = 0; // where `current` was selected; checked before use
    QString findText_;
};

} // namespace zq
