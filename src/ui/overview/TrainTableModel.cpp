/*
 * A Qt table model that shows the trains of a TrainRows without copying them. The TrainOrder
 * member maps each view row to a train line according to the current filter and sort, and data()
 * reads the cell for that line only when the view asks for it. Sorting, filtering, reloading,
 * inserting and removing lines each rebuild or adjust the order between beginResetModel and
 * endResetModel. A move in line order and a change to one train only redraw rows. Edits are not
 * applied here: they are passed on to the installed edit handler, which decides whether to accept
 * them.
 */
#include "ui/overview/TrainTableModel.h"

#include "formats/Cp932.h"
#include "res/EditorTemplate.h"

#include <array>

namespace zq {

namespace {

// The main window's captions of the same fields.
constexpr std::array<const char*, kOverviewColumnCount> kCaptions{
    "番号", "日本語名", "英語名",   "タイプ",   "会社",   "速度",
    "運賃", "最小両数", "最大両数", "規定両数", "列車ID?"};

// Shows a drop-down column's value as the text of its entry.
template <std::size_t N>
QString entryText(const std::array<const char*, N>& entries, std::int32_t index) {
    if (index >= 0 && std::size_t(index) < N)
        return QString::fromUtf8(entries[std::size_t(index)]);
    // With three entries, the index 3 or -1 has no entry and shows as "3" or "-1".
    return QString::number(index); // a value the drop-down list has no entry for
}

} // namespace

TrainTableModel::TrainTableModel(const TrainRows& trains, QObject* parent)
    : QAbstractTableModel(parent), trains_(trains) {
    // The order is built before any view can ask for rowCount, so rows exist from the start.
    order_.rebuild(trains_);
}

int TrainTableModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent has no children.
    return parent.isValid() ? 0 : order_.rowCount();
}

int TrainTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kOverviewColumnCount;
}

QString TrainTableModel::caption(OverviewColumn column) {
    return QString::fromUtf8(kCaptions[std::size_t(column)]);
}

QString TrainTableModel::cellText(const TrainRecord& train, std::int32_t line,
                                  OverviewColumn column) {
    switch (column) {
    case OverviewColumn::Number:
        return QString::number(line);
    case OverviewColumn::NameJa:
        return cp932::decodeLenient(textOf(train.nameJa));
    case OverviewColumn::NameEn:
        return cp932::decodeLenient(textOf(train.nameEn));
    case OverviewColumn::Type:
        return entryText(res::kTrainTypeEntries, train.trainType);
    case OverviewColumn::Company:
        return entryText(res::kCompanyEntries, train.company);
    default:
        // Any column not handled above is numeric: its value is read through columnField and shown
        // as a number.
        return QString::number(*columnField(train, column));
    }
}

QVariant TrainTableModel::data(const QModelIndex& index, int role) const {
    // A row past the order's count can come from a stale index and yields an empty value.
    if (!index.isValid() || index.row() >= order_.rowCount())
        return {};
    const auto column = OverviewColumn(index.column());
    const std::int32_t line = order_.lineAt(index.row());
    if (line >= trains_.count())
        return {}; // a change not announced yet
    const TrainRecord& train = trains_.train(line);
    switch (role) {
    case Qt::EditRole:
        // An editor for Type or Company gets the raw entry index, which matches the index it
        // returns through setData. Every other column is edited as its displayed text.
        if (column == OverviewColumn::Type || column == OverviewColumn::Company)
            return *columnField(train, column);
        return cellText(train, line, column);
    case Qt::DisplayRole:
        return cellText(train, line, column);
    case Qt::TextAlignmentRole:
        // Name and drop-down columns are left-aligned like text; numbers are right-aligned.
        if (isNameColumn(column) || column == OverviewColumn::Type ||
            column == OverviewColumn::Company)
            return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant TrainTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= kOverviewColumnCount)
        return {};
    return caption(OverviewColumn(section));
}

void TrainTableModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= kOverviewColumnCount)
        return;
    // A new sort can move every row, so the view is reset rather than told of single rows.
    beginResetModel();
    order_.setSort(OverviewColumn(column), order == Qt::DescendingOrder);
    order_.rebuild(trains_);
    endResetModel();
}

void TrainTableModel::setFilter(const QString& text) {
    beginResetModel();
    order_.setFilter(text);
    order_.rebuild(trains_);
    endResetModel();
}

Qt::ItemFlags TrainTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The Number column shows the line itself, so it is never editable.
    return OverviewColumn(index.column()) == OverviewColumn::Number ? flags
                                                                    : flags | Qt::ItemIsEditable;
}

bool TrainTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || index.row() >= order_.rowCount() ||
        !editHandler_)
        return false;
    // The handler receives the train line, not the view row, and its result is returned as it
    // stands. Without a handler, every edit is refused.
    return editHandler_(order_.lineAt(index.row()), OverviewColumn(index.column()), value);
}

void TrainTableModel::linesInserted(std::int32_t first, std::int32_t count) {
    beginResetModel();
    order_.linesInserted(trains_, first, count);
    endResetModel();
}

void TrainTableModel::linesRemoved(std::int32_t first, std::int32_t count) {
    beginResetModel();
    order_.linesRemoved(first, count);
    endResetModel();
}

// In line order a move changes which line some rows show, not the rows: those are drawn again
// and the view keeps its state (a reset of 100,000 rows for each run of a move would not).
void TrainTableModel::lineMoved(std::int32_t from, std::int32_t to) {
    // Outside line order a move can reorder the rows themselves, so the whole model is reset.
    if (order_.sortColumn() != OverviewColumn::Number) {
        beginResetModel();
        order_.lineMoved(from, to);
        endResetModel();
        return;
    }
    // The range is half-open: first 3 and last 6 redraw rows 3, 4 and 5. An empty range emits
    // nothing.
    const auto [first, last] = order_.lineMoved(from, to);
    if (first < last)
        emit dataChanged(index(first, 0), index(last - 1, kOverviewColumnCount - 1));
}

void TrainTableModel::reload() {
    beginResetModel();
    order_.rebuild(trains_);
    endResetModel();
}

void TrainTableModel::trainChanged(std::int32_t line) {
    // A line hidden by the filter has no row (a negative value), so nothing is redrawn.
    const int row = order_.rowOf(line);
    if (row >= 0)
        emit dataChanged(index(row, 0), index(row, kOverviewColumnCount - 1));
}

} // namespace zq
