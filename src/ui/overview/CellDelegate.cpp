/*
 * Supplies the overview table's cell editors: a combo box filled with the entry list for the Type
 * and Company columns, and an EditControl for every other column, limited to kNameBytes bytes in
 * the name columns. setEditorData loads the cell's EditRole value into whichever editor was made,
 * as an entry index for the combo box or as text for the edit. setModelData reads it back and
 * writes it to the model only when it is valid and differs from what the cell already held.
 */
#include "ui/overview/CellDelegate.h"

#include "res/EditorTemplate.h"
#include "session/OverviewColumn.h"
#include "ui/toolkit/EditControl.h"

#include <QComboBox>

namespace zq::ui {

namespace {

constexpr int kNameBytes = 32;

bool isDropDown(const QModelIndex& index) {
    const auto column = OverviewColumn(index.column());
    return column == OverviewColumn::Type || column == OverviewColumn::Company;
}

template <std::size_t N>
void addEntries(QComboBox& box, const std::array<const char*, N>& entries) {
    for (const char* entry : entries)
        box.addItem(QString::fromUtf8(entry));
}

} // namespace

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const {
    if (isDropDown(index)) {
        auto* box = new QComboBox(parent);
        if (OverviewColumn(index.column()) == OverviewColumn::Type)
            addEntries(*box, res::kTrainTypeEntries);
        else
            addEntries(*box, res::kCompanyEntries);
        return box;
    }
    auto* edit = new EditControl(0, parent);
    if (isNameColumn(OverviewColumn(index.column())))
        edit->setByteLimit(kNameBytes);
    return edit;
}

void CellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QVariant value = index.data(Qt::EditRole);
    if (auto* box = qobject_cast<QComboBox*>(editor))
        box->setCurrentIndex(value.toInt());
    else if (auto* edit = qobject_cast<EditControl*>(editor))
        edit->setText(value.toString());
}

void CellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                const QModelIndex& index) const {
    const QVariant shown = index.data(Qt::EditRole);
    QVariant value;
    if (auto* box = qobject_cast<QComboBox*>(editor))
        value = box->currentIndex();
    else if (auto* edit = qobject_cast<EditControl*>(editor))
        value = edit->text();
    // An editor of neither kind leaves the value invalid, and a commit without a change is dropped
    // here, so it never reaches setData.
    if (!value.isValid() || value == shown)
        return;
    model->setData(index, value, Qt::EditRole);
}

} // namespace zq::ui
