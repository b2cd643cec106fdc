#pragma once

#include "cli/FaultList.h"
#include "model/TrainRecord.h"

#include <functional>

namespace zq::cli {

// What a reader of build's input says of the trains it takes, beside their faults.
struct TrainReports {
    // A line for each text taken in another form than written (see fieldBytes).
    FaultList* notes = nullptr;
    // Called with each train as it goes into the list, in order, while no fault has been found:
    // what is checked of a train is checked as it comes (for JSON, while the next trains are
    // parsed on the parser's own thread), not over the whole list afterwards.
    std::function<void(qint64 index, const TrainRecord& record)> taken;
};

} // namespace zq::cli
