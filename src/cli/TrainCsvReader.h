#pragma once

#include "cli/FaultList.h"
#include "cli/TrainReports.h"
#include "model/TrainList.h"

#include <cstdio>
#include <memory>

namespace zq::cli {

// The trains of the CSV that `dump --format csv` writes, as a spreadsheet program saves it
// again: with or without the byte-order mark, CR LF or LF line ends, cells quoted or not, empty
// lines at the end. The header must name the columns as dump does, in its order ("textBytes"
// may be left out); the index column is not read, rows are trains in their order. Each row is
// read as the JSON's train is, so a value is taken only when it says its bytes exactly; each
// fault names the row and the column. `in` is read a piece at a time, after any byte-order mark.
// `reports` is told of the trains taken (see TrainReports).
std::unique_ptr<TrainList> trainsFromCsv(std::FILE* in, FaultList& errors,
                                         const TrainReports& reports = {});

} // namespace zq::cli
