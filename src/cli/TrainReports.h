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
    // what is checked of a train then runs beside the reading of the next ones, not after all.
    std::function<void(qint64 index, const TrainRecord& record)> taken;
};

} // namespace zq::cli
