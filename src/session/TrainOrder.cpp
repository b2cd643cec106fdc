/*
 * Works out, and keeps up to date, which document lines a multi-train view shows and in what
 * order. rebuild filters every line by folded name, sorts what is left and indexes the result.
 * lines_ maps row to line and rows_ maps line back to row, or -1 when the line is hidden; each
 * change ends by refilling rows_ so the two stay inverse. linesInserted, linesRemoved and
 * lineMoved shift the stored line numbers instead of filtering or sorting again.
 */
#include "session/TrainOrder.h"

#include "formats/Cp932.h"
#include "session/NameFolding.h"

#include <algorithm>
#include <functional>
#include <numeric>

namespace zq {

namespace {

// Any column other than NameJa reads the English name, so callers pass only a name column.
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

// The steps must run in this order: keepMatching resets lines_ to the matching lines in ascending
// line order, which sortLines relies on, and indexRows inverts the final order.
void TrainOrder::rebuild(const TrainRows& trains) {
    keepMatching(trains);
    sortLines(trains);
    indexRows(trains.count());
}

// lineCount is the document's line count after the change, so lines hidden by the filter keep -1.
// Example: lines_ {3,0} with 4 lines gives rows_ {1,-1,-1,0}.
void TrainOrder::indexRows(std::int32_t lineCount) {
    rows_.assign(std::size_t(lineCount), -1);
    for (std::size_t row = 0; row < lines_.size(); ++row)
        rows_[std::size_t(lines_[row])] = std::int32_t(row);
}

// Example: lines_ {0,2,5} with 2 lines inserted at 2 shift to {0,4,7}, and added is {2,3}. In
// ascending line order, lower_bound finds 4, giving {0,2,3,4,7}. Descending {7,4,0} finds 0 (the
// first element not above 2), and the reversed {3,2} gives {7,4,3,2,0}.
void TrainOrder::linesInserted(const TrainRows& trains, std::int32_t first, std::int32_t count) {
    for (std::int32_t& line : lines_)
        if (line >= first)
            line += count;
    std::vector<std::int32_t> added;
    for (std::int32_t line = first; line < first + count; ++line)
        if (foldedFilter_.isEmpty() || nameMatches(trains.train(line), foldedFilter_))
            added.push_back(line);
    auto at = lines_.end();
    if (column_ == OverviewColumn::Number) {
        at = descending_ ? std::lower_bound(lines_.begin(), lines_.end(), first, std::greater<>())
                         : std::lower_bound(lines_.begin(), lines_.end(), first);
        if (descending_)
            std::reverse(added.begin(), added.end());
    }
    lines_.insert(at, added.begin(), added.end());
    indexRows(trains.count());
}

// rows_ still has the size from before the removal, so its size minus count is the new line count.
void TrainOrder::linesRemoved(std::int32_t first, std::int32_t count) {
    std::erase_if(lines_, [&](std::int32_t line) { return line >= first && line < first + count; });
    for (std::int32_t& line : lines_)
        if (line >= first + count)
            line -= count;
    indexRows(std::int32_t(rows_.size()) - count);
}

std::pair<std::int32_t, std::int32_t> TrainOrder::lineMoved(std::int32_t from, std::int32_t to) {
    const std::int32_t lo = std::min(from, to), hi = std::max(from, to);
    const auto remap = [&](std::int32_t& line) {
        if (line == from)
            line = to;
        else if (from < to && line > from && line <= to)
            --line;
        else if (to < from && line >= to && line < from)
            ++line;
    };
    if (column_ != OverviewColumn::Number) {
        for (std::int32_t& line : lines_)
            remap(line);
        indexRows(std::int32_t(rows_.size()));
        return {0, rowCount()};
    }
    // In line order only the rows of the lines between the two places change, and they stand
    // together: a move costs what lies between, not the whole list.
    const auto first = std::partition_point(lines_.begin(), lines_.end(), [&](std::int32_t line) {
        return descending_ ? line > hi : line < lo;
    });
    const auto last = std::partition_point(
        first, lines_.end(), [&](std::int32_t line) { return line >= lo && line <= hi; });
    for (auto it = first; it != last; ++it)
        remap(*it);
    if (descending_)
        std::sort(first, last, std::greater<>());
    else
        std::sort(first, last);
    std::fill(rows_.begin() + lo, rows_.begin() + hi + 1, -1); // lines the filter hides stay so
    for (auto it = first; it != last; ++it)
        rows_[std::size_t(*it)] = std::int32_t(it - lines_.begin());
    return {std::int32_t(first - lines_.begin()), std::int32_t(last - lines_.begin())};
}

// Lines beyond the last indexing, and negative ones, give -1 rather than reading outside rows_.
std::int32_t TrainOrder::rowOf(std::int32_t line) const {
    if (line < 0 || std::size_t(line) >= rows_.size())
        return -1;
    return rows_[std::size_t(line)];
}

// An empty filter keeps every line.
void TrainOrder::keepMatching(const TrainRows& trains) {
    lines_.resize(std::size_t(trains.count()));
    std::iota(lines_.begin(), lines_.end(), 0);
    if (foldedFilter_.isEmpty())
        return;
    std::erase_if(
        lines_, [&](std::int32_t line) { return !nameMatches(trains.train(line), foldedFilter_); });
}

void TrainOrder::sortLines(const TrainRows& trains) {
    // keepMatching left the lines ascending, so reversing them is the whole descending sort.
    if (column_ == OverviewColumn::Number) {
        if (descending_)
            std::reverse(lines_.begin(), lines_.end());
        return;
    }
    if (isNameColumn(column_)) {
        sortByName(trains);
        return;
    }
    // The values are read once into a temporary column: comparing records in place would
    // touch two scattered 3660-byte records per comparison. Ties compare by line.
    std::vector<std::pair<std::int32_t, std::int32_t>> keyed(lines_.size());
    for (std::size_t i = 0; i < lines_.size(); ++i)
        keyed[i] = {*columnField(trains.train(lines_[i]), column_), lines_[i]};
    // Ties compare by ascending line in both directions; the ascending sort gets this from the
    // pair's own ordering (value, then line).
    if (descending_)
        std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });
    else
        std::sort(keyed.begin(), keyed.end());
    for (std::size_t i = 0; i < keyed.size(); ++i)
        lines_[i] = keyed[i].second;
}

// Names are compared in their folded form, so that ｻﾝﾗｲｽﾞ sorts beside サンライズ; each is folded
// once per sort, not once per comparison.
void TrainOrder::sortByName(const TrainRows& trains) {
    std::vector<QString> keys(lines_.size());
    for (std::size_t i = 0; i < lines_.size(); ++i)
        keys[i] = foldedName(trains.train(lines_[i]), column_);
    std::vector<std::uint32_t> order(lines_.size());
    std::iota(order.begin(), order.end(), 0u);
    // stable_sort over indexes into lines_, which are still in ascending line order. Equal keys
    // compare neither above nor below each other, so they keep list order whichever way the sort
    // runs.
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
