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

    // Lets the user drag a line to another place. The box itself does not change: it reports
    // the line and the place it would take (lineDragged), and whoever owns the lines moves them.
    void setLineDragEnabled(bool enabled);

  signals:
    void lineDragged(int from, int to);

  protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void dropEvent(QDropEvent* event) override;
};

} // namespace zq::ui
