#include "session/TrainOrder.h"

#include "formats/Cp932.h"
#include "session/NameFolding.h"

#include <algorithm>
#include <numeric>

namespace zq {

namespace {

QString foldedName(const TrainRecord& train, OverviewColumn column) {
    const std::string bytes =
        column == OverviewColumn::NameJa ? textOf(train.nameJa) : textOf(train.nameEn);
    return foldName(cp932::decodeLenient(bytes));
}

} // namespace

bool nameMatches(const TrainRecord& train, const QString& foldedPart) {
    return foldedName(train, OverviewColumn::NameJa).contains(foldedPart) ||
           foldedName(train, OverviewColumn::NameEn).contains(foldedPart);
}

void TrainOrder::setFilter(const QString& text) {
    filter_ = text;
    foldedFilter_ = foldName(text);
}

void TrainOrder::setSort(OverviewColumn column, bool descending) {
    column_ = column;
    descending_ = descending;
}

void TrainOrder::rebuild(const TrainRows& trains) {
    keepMatching(trains);
    sortLines(trains);
    rows_.assign(std::size_t(trains.count()), -1);
    for (std::size_t row = 0; row < lines_.size(); ++row)
        rows_[std::size_t(lines_[row])] = std::int32_t(row);
}

std::int32_t TrainOrder::rowOf(std::int32_t line) const {
    if (line < 0 || std::size_t(line) >= rows_.size())
        return -1;
    return rows_[std::size_t(line)];
}

void TrainOrder::keepMatching(const TrainRows& trains) {
    lines_.resize(std::size_t(trains.count()));
    std::iota(lines_.begin(), lines_.end(), 0);
    if (foldedFilter_.isEmpty())
        return;
    std::erase_if(
        lines_, [&](std::int32_t line) { return !nameMatches(trains.train(line), foldedFilter_); });
}

void TrainOrder::sortLines(const TrainRows& trains) {
    if (column_ == OverviewColumn::Number) {
        if (descending_)
            std::reverse(lines_.begin(), lines_.end());
        return;
    }
    if (isNameColumn(column_)) {
        sortByName(trains);
        return;
    }
    // Lines are ascending here: a stable sort keeps ties in list order.
    const auto value = [&](std::int32_t line) { return *columnField(trains.train(line), column_); };
    if (descending_)
        std::stable_sort(lines_.begin(), lines_.end(),
                         [&](std::int32_t a, std::int32_t b) { return value(a) > value(b); });
    else
        std::stable_sort(lines_.begin(), lines_.end(),
                         [&](std::int32_t a, std::int32_t b) { return value(a) < value(b); });
}

// Names are compared in their folded form, so that ｻﾝﾗｲｽﾞ sorts beside サンライズ; each is folded
// once per sort, not once per comparison.
void TrainOrder::sortByName(const TrainRows& trains) {
    std::vector<QString> keys(lines_.size());
    for (std::size_t i = 0; i < lines_.size(); ++i)
        keys[i] = foldedName(trains.train(lines_[i]), column_);
    std::vector<std::uint32_t> order(lines_.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const int c = QStringView(keys[a]).compare(QStringView(keys[b]));
        return descending_ ? c > 0 : c < 0;
    });
    std::vector<std::int32_t> sorted(lines_.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        sorted[i] = lines_[order[i]];
    lines_ = std::move(sorted);
}

} // namespace zq
