#include "ui/ListBoxLines.h"

#include "formats/Cp932.h"

#include <QListWidget>
#include <QSignalBlocker>

namespace zq::ui {

void ListBoxLines::addLine(const std::string& text) {
    const QSignalBlocker blocker(list_);
    list_->addItem(cp932::decodeLenient(text));
}

void ListBoxLines::insertLine(int index, const std::string& text) {
    const QSignalBlocker blocker(list_);
    list_->insertItem(index, cp932::decodeLenient(text));
}

void ListBoxLines::deleteLine(int index) {
    if (index < 0 || index >= list_->count())
        return;
    const QSignalBlocker blocker(list_);
    const bool wasSelected = selectedLine() == index;
    delete list_->takeItem(index);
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
