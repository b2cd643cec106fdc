/*
 * Applies program changes to the train list widget: inserting, removing, clearing and selecting
 * run under a signal blocker, so the widget sends no selection-change signal for them, and a
 * removal that takes the selected line leaves no line selected or current.
 */
#include "ui/ListBoxLines.h"

#include <QListWidget>
#include <QSignalBlocker>

namespace zq::ui {

void ListBoxLines::insertLines(int index, const QStringList& texts) {
    const QSignalBlocker blocker(list_);
    list_->insertItems(index, texts);
}

void ListBoxLines::setLine(int index, const QString& text) {
    if (QListWidgetItem* item = list_->item(index))
        item->setText(text);
}

void ListBoxLines::removeLines(int first, int count) {
    const QSignalBlocker blocker(list_);
    const int selected = selectedLine();
    const bool wasSelected = selected >= first && selected < first + count;
    // Deletes from the last row down so the rows still to go keep their indexes; with 4 lines,
    // first 2 and count 5 deletes rows 3 and 2.
    for (int i = std::min(first + count, list_->count()); i-- > first;)
        delete list_->takeItem(i);
    if (wasSelected) { // the view would move the selection on to a neighbour
        list_->clearSelection();
        list_->setCurrentRow(-1);
    }
}

void ListBoxLines::clear() {
    const QSignalBlocker blocker(list_);
    list_->clear();
}

int ListBoxLines::lineCount() const {
    return list_->count();
}

int ListBoxLines::selectedLine() const {
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    return selected.isEmpty() ? -1 : list_->row(selected.constFirst());
}

void ListBoxLines::selectLine(int index) {
    const QSignalBlocker blocker(list_);
    if (index < 0 || index >= list_->count()) {
        list_->clearSelection();
        return;
    }
    list_->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

} // namespace zq::ui
