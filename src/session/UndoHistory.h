#pragma once

#include "session/UndoStep.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace zq {

// The steps made since the document was loaded, imported or created, the present position
// among them, and where the document was last saved. The document is dirty when a step that
// marks it lies between the saved point and the present. A step once taken back marks it from
// then on: New train, saved, then undone leaves a document that differs from the file.
class UndoHistory {
  public:
    void clear(); // a new document: nothing to take back, clean
    void markSaved();
    bool dirty() const;
    bool canUndo() const { return position_ > 0; }
    bool canRedo() const { return position_ < steps_.size(); }

    // Adds an applied step at the present position; steps that were undone are dropped.
    void push(std::unique_ptr<UndoStep> step);
    // The last step when the next edit may merge into it (present position, typing open).
    UndoStep* openStep();
    void closeTyping() { typingOpen_ = false; }

    // The step to take back (the position moves before it), or none.
    UndoStep* undo();
    // The step to do again (the position moves after it), or none.
    UndoStep* redo();

  private:
    struct Entry {
        std::unique_ptr<UndoStep> step;
        bool marks = true;
    };
    bool marksBetween(std::size_t a, std::size_t b) const;

    std::vector<Entry> steps_;
    std::size_t position_ = 0;
    // The saved state is `saved_` steps in, or, after the steps leading to it were dropped,
    // hangs off that position with a change between (savedApart_).
    std::size_t saved_ = 0;
    bool savedApart_ = false;
    bool typingOpen_ = false;
};

} // namespace zq
