#pragma once

#include "model/TrainRecord.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace zq {

enum class EditedField {
    NameJa,
    StandardCars,
    MaxCars,
    MinCars,
    TrainType,
    Company,
    TrainId,
    Speed,
    Fare,
    StartSound,
    DriveSound,
    HornSound,
    BrakeSound,
    Capacity,
    RunningCost,
    Price,
    NameEn,
    ImageFolder,
    DescriptionJa,
    PatternLighting,
    PatternBody,
    PatternLight,
    ReverseNumber,
    FormationImage,
    FormationReversed,
};

// Which stored field an edit changes: the operation and, where it has one, the car position,
// pattern entry, formation row or slot. Consecutive typed edits of one field of one train are
// one step.
struct FieldKey {
    EditedField field = EditedField::NameJa;
    int detail = 0;
    bool operator==(const FieldKey&) const = default;
};

// One change of the document that can be taken back.
struct UndoStep {
    enum class Kind {
        Field,  // fields of the train at `line` changed; `other` holds its other state
        Append, // `records` were appended from `line` on
        Remove, // `records[0]` was taken away from `line`
        Move,   // the train at `line` went to `target`
    };
    Kind kind = Kind::Field;
    bool marksDirty = true;
    std::int32_t line = 0;
    std::int32_t target = 0;
    std::vector<TrainRecord*> records;
    // Field: the train's state on the other side of the step. Undo and redo swap it with the
    // train, so one copy serves both directions.
    std::unique_ptr<TrainRecord> other;
    FieldKey key;
    bool typing = false; // further edits of the same field join this step while it is open
};

// The steps made since the document was loaded, imported or created, the present position
// among them, and where the document was last saved. The document is dirty exactly when a
// step that marks it lies between the saved point and the present.
class UndoHistory {
  public:
    void clear(); // a new document: nothing to take back, clean
    void markSaved();
    bool dirty() const;
    bool canUndo() const { return position_ > 0; }
    bool canRedo() const { return position_ < steps_.size(); }

    // Adds a step at the present position; steps that were undone are dropped.
    UndoStep& push(UndoStep step);
    // The step that a typed edit of `key` on `line` joins, or none.
    UndoStep* openTypingStep(const FieldKey& key, std::int32_t line);
    void closeTyping() { typingOpen_ = false; }

    // The step to take back (the position moves before it), or none.
    UndoStep* undo();
    // The step to do again (the position moves after it), or none.
    UndoStep* redo();

  private:
    bool marksBetween(std::size_t a, std::size_t b) const;

    std::vector<UndoStep> steps_;
    std::size_t position_ = 0;
    // The saved state is `saved_` steps in, or, after the steps leading to it were dropped,
    // hangs off that position with a change between (savedApart_).
    std::size_t saved_ = 0;
    bool savedApart_ = false;
    bool typingOpen_ = false;
};

} // namespace zq
