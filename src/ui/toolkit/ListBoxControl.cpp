#include "ui/toolkit/ListBoxControl.h"

#include <QDropEvent>

namespace zq::ui {

ListBoxControl::ListBoxControl(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setSortingEnabled(false);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

QItemSelectionModel::SelectionFlags ListBoxControl::selectionCommand(const QModelIndex& index,
                                                                     const QEvent* event) const {
    // A click below the last line would clear the selection: it changes nothing.
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    const QItemSelectionModel::SelectionFlags flags = QListWidget::selectionCommand(index, event);
    // Ctrl would toggle the line under the mouse or the cursor off; it selects it instead, which
    // for the selected line changes nothing.
    if (flags & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return flags;
}

void ListBoxControl::setLineDragEnabled(bool enabled) {
    setDragEnabled(enabled);
    setDragDropMode(enabled ? QAbstractItemView::InternalMove : QAbstractItemView::NoDragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(enabled);
}

// The place between lines that the indicator shows becomes the line the dragged one takes.
void ListBoxControl::dropEvent(QDropEvent* event) {
    const int from = currentRow();
    if (event->source() != this || from < 0) {
        event->ignore();
        return;
    }
    const QModelIndex over = indexAt(event->position().toPoint());
    int gap = count(); // below the last line
    if (over.isValid())
        gap = dropIndicatorPosition() == QAbstractItemView::BelowItem ? over.row() + 1 : over.row();
    const int to = gap > from ? gap - 1 : gap;
    // Not accepted as a move: the view would take the line out itself.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
    if (to != from)
        emit lineDragged(from, to);
}

} // namespace zq::ui
