#pragma once

#include "model/TrainList.h"
#include "session/CarCountRule.h"
#include "session/DocumentListener.h"
#include "session/FieldKey.h"
#include "session/UndoHistory.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace zq {

// The document: the train list, the selected line and with it the current train, the name and
// dirty state, and the undo history. It calls no view: every change is announced to its
// listeners (DocumentListener) after it was made. Record texts are code-page-932 byte strings.
class TrainDocument {
  public:
    TrainDocument();
    ~TrainDocument();
    TrainDocument(const TrainDocument&) = delete;
    TrainDocument& operator=(const TrainDocument&) = delete;

    void addListener(DocumentListener& listener);
    void removeListener(DocumentListener& listener);

    // The state, read only.
    const TrainList* list() const { return list_.get(); } // none before the first document
    bool hasDocument() const { return list_ != nullptr; }
    // The selected line, -1 for none; the current train is the one at that line, the first
    // train when none is selected (none in a document without trains).
    std::int32_t selectedLine() const { return selected_; }
    const TrainRecord* current() const { return list_ ? list_->find(selected_) : nullptr; }
    // The current train's line (0 when none is selected).
    std::int32_t currentLine() const { return selected_ < 0 ? 0 : selected_; }
    bool dirty() const { return history_.dirty(); }
    bool canUndo() const { return history_.canUndo(); }
    bool canRedo() const { return history_.canRedo(); }
    const QString& appTitle() const { return appTitle_; }
    const QString& titleBase() const { return titleBase_; } // the title without the dirty mark
    const QString& fileName() const { return fileName_; }
    QString windowTitle() const; // titleBase, plus " *" while dirty

    // The whole document.
    void setAppTitle(const QString& title) { appTitle_ = title; }
    // Takes a new list: history cleared, the first train current, clean, announced as a reset.
    // `fileName` empty: the new document's name.
    void reset(std::unique_ptr<TrainList> list, const QString& fileName);
    void release();                         // no list any more
    void setFileTitle(const QString& name); // shown by the next title announcement
    void markSaved();

    // Selects a line (-1: none) and announces the current train.
    void select(std::int32_t line);

    // Applies `step` as a new change: the operation itself, then the history.
    void perform(std::unique_ptr<UndoStep> step);
    // Undo and redo; each selects and shows the line its step names.
    void undo();
    void redo();
    // The next typed edit starts a step of its own (the user turned to another control).
    void endTyping() { history_.closeTyping(); }

    // The operations steps are made of. Each announces what it changed.
    void insertRecords(std::int32_t at, const std::vector<TrainRecord*>& records);
    // Takes `count` records out from `first` on, from the back (linear for many).
    std::vector<TrainRecord*> detachRecords(std::int32_t first, std::int32_t count);
    void moveRecord(std::int32_t from, std::int32_t to);
    // Swaps the train at `line` with `other` (a record swap is its own inverse).
    void swapRecord(std::int32_t line, TrainRecord& other, FieldKey key);
    TrainList* mutableList() { return list_.get(); }
    // The records appended to the list from `first` on, unannounced, taken out again for a
    // step that puts them in: from the back, so that taking and putting back are linear.
    std::vector<TrainRecord*> takeAppended(std::int32_t first);

    // Edits a field of the train at `line` through `store`, as one undo step (typed edits of
    // the same field of the same train merge). Only a real change is an edit: a store that
    // leaves the train as it was is no step and leaves the document as it is.
    using Store = std::function<void(TrainRecord&)>;
    void editTrain(std::int32_t line, FieldKey key, const Store& store, bool typing);

    // Field edits of the current train. Without a current train they change nothing. Indexes
    // outside their range (car position 0..6, pattern 0..19, formation 0..5, a slot outside
    // the formation) are ignored. Texts are cut to their field; a text as long as its field is
    // stored without terminator. The car-count edits return the counts now held, or none.
    std::optional<CarCounts> setStandardCars(CarCounts shown);
    std::optional<CarCounts> setMaxCars(CarCounts shown);
    std::optional<CarCounts> setMinCars(CarCounts shown);
    void setNameJa(std::string_view text);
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
    void editCurrent(FieldKey key, const Store& store, bool typing = true);
    std::optional<CarCounts> editCarCounts(EditedField field, CarCounts counts);
    template <typename Call> void announce(Call&& call);
    void announceCurrent();
    void announceCount();
    void followHistory(); // title, dirty mark and undo state from the history

    std::unique_ptr<TrainList> list_;
    std::int32_t selected_ = -1;
    UndoHistory history_;
    QString appTitle_;
    QString titleBase_;
    QString fileName_;
    std::vector<DocumentListener*> listeners_;
};

} // namespace zq
