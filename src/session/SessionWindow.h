#pragma once

#include "TrainListBox.h"

#include <QString>

namespace zq {

// What the session needs of the editor window besides modal prompts.
class SessionWindow {
  public:
    virtual ~SessionWindow() = default;
    virtual void setWindowTitle(const QString& title) = 0;
    virtual void setCountLabel(const QString& text) = 0;
    virtual TrainListBox& trainListBox() = 0;
    // Whether the Japanese-name edit has the keyboard focus (a change there is a rename).
    virtual bool nameEditHasFocus() const = 0;
    // Makes the train at the list box's selection current and fills every control from it.
    virtual void showTrain() = 0;
};

} // namespace zq
