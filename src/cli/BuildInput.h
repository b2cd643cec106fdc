#pragma once

#include "cli/FaultList.h"
#include "cli/TrainReports.h"
#include "model/TrainList.h"

#include <QString>
#include <memory>

namespace zq::cli {

// The trains that `build` reads from `source` ("-": standard input): the JSON or the CSV of
// `dump`, told apart by their first bytes, a UTF-8 byte-order mark before either taken. UTF-16
// text and a train data file are named as such, with what to do. On failure: none, with the
// faults in `faults`.
// `reports` is told of the trains taken (see TrainReports).
std::unique_ptr<TrainList> readBuildInput(const QString& source, FaultList& faults,
                                          const TrainReports& reports);

} // namespace zq::cli
