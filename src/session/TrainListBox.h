#pragma once

#include <string>

namespace zq {

// The window's train list box, as the session sees it. Lines are code-page-932 byte strings
// (a train's nameJa); none of these calls raises a selection-change notification.
class TrainListBox {
  public:
    virtual ~TrainListBox() = default;
    virtual void addLine(const std::string& text) = 0;
    virtual void insertLine(int index, const std::string& text) = 0;
    virtual void deleteLine(int index) = 0;
    virtual void clear() = 0;
    virtual int lineCount() const = 0;
    virtual int selectedLine() const = 0; // -1 when no line is selected
    virtual void selectLine(int index) = 0;
};

} // namespace zq
