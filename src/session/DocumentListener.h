#pragma once

#include <QString>

namespace zq {

// What the window hears from the document it shows: each call reports a change of what the
// window puts on screen, with the text to show.
class DocumentListener {
  public:
    virtual ~DocumentListener() = default;
    // The window title: the document's name, and " *" while it holds unsaved changes.
    virtual void titleChanged(const QString& title) = 0;
    // The train count label, "列車数%d" (also sent with an unchanged count).
    virtual void countChanged(const QString& label) = 0;
};

} // namespace zq
