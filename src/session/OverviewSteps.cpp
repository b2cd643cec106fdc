#include "session/OverviewSteps.h"

#include "session/TrainDocument.h"

#include <algorithm>

namespace zq {

MoveLinesStep::MoveLinesStep(std::vector<std::int32_t> lines, int delta)
    : lines_(std::move(lines)), delta_(delta) {}

// Up: the top line first, so that each moves into the place the one before it left. Down: the
// bottom line first.
void MoveLinesStep::apply(TrainDocument& document) {
    if (delta_ < 0)
        for (std::int32_t line : lines_)
            document.moveRecord(line, line - 1);
    else
        for (auto it = lines_.rbegin(); it != lines_.rend(); ++it)
            document.moveRecord(*it, *it + 1);
}

void MoveLinesStep::revert(TrainDocument& document) {
    if (delta_ < 0)
        for (auto it = lines_.rbegin(); it != lines_.rend(); ++it)
            document.moveRecord(*it - 1, *it);
    else
        for (std::int32_t line : lines_)
            document.moveRecord(line + 1, line);
}

RemoveRunsStep::RemoveRunsStep(const std::vector<std::int32_t>& lines) {
    for (std::int32_t line : lines) {
        if (!runs_.empty() && runs_.back().first + runs_.back().count == line)
            ++runs_.back().count;
        else
            runs_.push_back({line, 1, {}});
    }
}

// From the last run, so that the lines of the others stay where they were.
void RemoveRunsStep::apply(TrainDocument& document) {
    for (auto run = runs_.rbegin(); run != runs_.rend(); ++run)
        run->records = document.detachRecords(run->first, run->count);
}

void RemoveRunsStep::revert(TrainDocument& document) {
    for (Run& run : runs_) {
        document.insertRecords(run.first, run.records);
        run.records.clear();
    }
}

std::int32_t RemoveRunsStep::lineAfterApply(const TrainDocument& document) const {
    return std::min(runs_.front().first, document.list()->count() - 1);
}

} // namespace zq
