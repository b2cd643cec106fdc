#include "session/OverviewSteps.h"

#include "session/TrainDocument.h"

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

} // namespace zq
