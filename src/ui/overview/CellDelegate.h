#pragma once

#include <QStyledItemDelegate>

namespace zq::ui {

// The editors of the overview's cells: a drop-down list of the entries for タイプ and 会社, an
// edit with the main window's typing rules elsewhere (names limited to their 32 bytes). A cell
// left as it was shown is no edit.
class CellDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
};

} // namespace zq::ui
