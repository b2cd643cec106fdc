#pragma once

#include "session/DocumentListener.h"
#include "session/TrainListBox.h"

namespace zq {

// What the session needs of the editor window besides modal prompts: it listens to the
// document's changes, holds the train list box and shows the current train.
class SessionWindow : public DocumentListener {
  public:
    virtual TrainListBox& trainListBox() = 0;
    // Makes the train at the list box's selection current and fills every control from it.
    virtual void showTrain() = 0;
};

} // namespace zq
