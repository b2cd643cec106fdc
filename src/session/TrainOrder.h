#pragma once

#include "session/OverviewColumn.h"
#include "session/TrainRows.h"

#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

namespace zq {

// Which lines a view of many trains shows and in what order: those whose Japanese or English
// name contains the filter text (both folded), sorted by one column. Ties keep list order, in
// either direction, so that equal values still read top to bottom as in the file. The order is
// computed when asked (rebuild), never behind the caller's back: a row keeps its place while
// its values change until the view sorts again.
class TrainOrder {
  public:
    void setFilter(const QString& text);
    const QString& filter() const { return filter_; }
    void setSort(OverviewColumn column, bool descending);
    OverviewColumn sortColumn() const { return column_; }
    bool descending() const { return descending_; }
    // In list order: nothing filtered out, sorted by ascending line number.
    bool isListOrder() const {
        return filter_.isEmpty() && column_ == OverviewColumn::Number && !descending_;
    }

    // Recomputes the rows from the trains, as filter and sort say.
    void rebuild(const TrainRows& trains);

    // The document's lines changed; rows follow without sorting or filtering again: the lines
    // shift, the rows of removed lines go, inserted lines that pass the filter are placed by
    // their line when the order is by line, at the end otherwise.
    void linesInserted(const TrainRows& trains, std::int32_t first, std::int32_t count);
    void linesRemoved(std::int32_t first, std::int32_t count);
    // Returns the rows whose lines changed, [first, last); in line order only those between
    // the two places, otherwise every row.
    std::pair<std::int32_t, std::int32_t> lineMoved(std::int32_t from, std::int32_t to);

    std::int32_t rowCount() const { return std::int32_t(lines_.size()); }
    std::int32_t lineAt(std::int32_t row) const { return lines_[std::size_t(row)]; }
    // The row showing `line`, or -1 when the filter hides it (or it is beyond the last rebuild).
    std::int32_t rowOf(std::int32_t line) const;

  private:
    void keepMatching(const TrainRows& trains);
    void sortLines(const TrainRows& trains);
    void sortByName(const TrainRows& trains);
    void indexRows(std::int32_t lineCount);

    QString filter_;       // as typed
    QString foldedFilter_; // as compared
    OverviewColumn column_ = OverviewColumn::Number;
    bool descending_ = false;
    std::vector<std::int32_t> lines_; // row -> line
    std::vector<std::int32_t> rows_;  // line -> row, -1 when hidden
};

// Whether the Japanese or English name of `train` contains `foldedPart` (already folded).
bool nameMatches(const TrainRecord& train, const QString& foldedPart);

} // namespace zq
