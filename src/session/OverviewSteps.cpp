#include "session/OverviewSteps.h"

#include "session/TrainDocument.h"

#include <algorithm>

namespace zq {

MoveLinesStep::MoveLinesStep(std::vector<std::int32_t> lines, int delta)
    : lines_(std::move(lines)), delta_(delta) {}

// A run of neighbouring lines moves as one: the train next to it goes to its other end, so
// each run is one move of the list, whatever its length. Runs are at least a line apart, so
// each move stays between its own run's neighbours.
std::vector<std::pair<std::int32_t, std::int32_t>> MoveLinesStep::runs() const {
    std::vector<std::pair<std::int32_t, std::int32_t>> runs; // first, last
    for (std::int32_t line : lines_) {
        if (!runs.empty() && runs.back().second + 1 == line)
            runs.back().second = line;
        else
            runs.push_back({line, line});
    }
    return runs;
}

void MoveLinesStep::apply(TrainDocument& document) {
    for (const auto& [first, last] : runs()) {
        if (delta_ < 0)
            document.moveRecord(first - 1, last);
        else
            document.moveRecord(last + 1, first);
    }
}

void MoveLinesStep::revert(TrainDocument& document) {
    for (const auto& [first, last] : runs()) {
        if (delta_ < 0)
            document.moveRecord(last, first - 1);
        else
            document.moveRecord(first, last + 1);
    }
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
