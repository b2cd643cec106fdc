#pragma once

#include <QStringList>

class QListWidget;

namespace zq::ui {

// The train list box as the window fills it: lines changed by the program without any
// selection-change notification.
class ListBoxLines {
  public:
    explicit ListBoxLines(QListWidget* list) : list_(list) {}

    void insertLines(int index, const QStringList& texts);
    void setLine(int index, const QString& text);
    // Deleting the selected line leaves none selected.
    void removeLines(int first, int count);
    void clear();
    int lineCount() const;
    int selectedLine() const; // -1 when no line is selected
    void selectLine(int index);

  private:
    QListWidget* list_;
};

} // namespace zq::ui
