#pragma once

#include <QListWidget>

namespace zq::ui {

// A single-selection list box as the platform has it: once a line is selected, some line stays
// selected (Ctrl with a click or the space bar, or a click below the last line, does not
// deselect it), and lines wider than the box are clipped at its edge rather than shortened
// with "…".
class ListBoxControl : public QListWidget {
    Q_OBJECT
  public:
    explicit ListBoxControl(QWidget* parent);

  protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
};

} // namespace zq::ui
