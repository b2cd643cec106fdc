#pragma once

#include "session/TrainOrder.h"
#include "session/TrainRows.h"

#include <QAbstractTableModel>
#include <functional>

namespace zq {

// The overview's table: one row per train shown by the order (filter and sort), one column per
// OverviewColumn. Cells are read from the trains when the view asks for them; nothing is copied.
class TrainTableModel : public QAbstractTableModel {
  public:
    explicit TrainTableModel(const TrainRows& trains, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // An edit of a cell goes to the handler (line, column, the value: a text, or an entry's
    // index for the drop-down columns); false when it was refused.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    using EditHandler = std::function<bool(std::int32_t, OverviewColumn, const QVariant&)>;
    void setEditHandler(EditHandler handler) { editHandler_ = std::move(handler); }

    void setFilter(const QString& text);
    const TrainOrder& order() const { return order_; }
    std::int32_t lineAt(int row) const { return order_.lineAt(row); }
    int rowOf(std::int32_t line) const { return order_.rowOf(line); }

    // The whole list changed: the rows are computed again.
    void reload();
    // Lines changed: the rows follow (TrainOrder), without sorting or filtering again.
    void linesInserted(std::int32_t first, std::int32_t count);
    void linesRemoved(std::int32_t first, std::int32_t count);
    void lineMoved(std::int32_t from, std::int32_t to);
    // Values of the train on `line` changed: its row is drawn again, where it stands.
    void trainChanged(std::int32_t line);

    static QString caption(OverviewColumn column);
    // The text a cell shows.
    static QString cellText(const TrainRecord& train, std::int32_t line, OverviewColumn column);

  private:
    const TrainRows& trains_;
    TrainOrder order_;
    EditHandler editHandler_;
};

} // namespace zq
