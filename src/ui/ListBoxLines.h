#pragma once

#include "session/TrainListBox.h"

class QListWidget;

namespace zq::ui {

// The train list box as the session sees it: lines of code-page-932 bytes, changed by the
// program without any selection-change notification.
class ListBoxLines : public TrainListBox {
  public:
    explicit ListBoxLines(QListWidget* list) : list_(list) {}

    void addLine(const std::string& text) override;
    void insertLine(int index, const std::string& text) override;
    void deleteLine(int index) override; // deleting the selected line leaves none selected
    void clear() override;
    int lineCount() const override;
    int selectedLine() const override;
    void selectLine(int index) override;

  private:
    QListWidget* list_;
};

} // namespace zq::ui
