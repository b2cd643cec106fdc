#pragma once

#include "Output.h"
#include "TrainRecord.h"

namespace zq::cli {

// Writes trains as CSV for spreadsheets: a header row, then one row per train with its index
// and one column per value (per-car values in columns 1..7). Texts are shown up to their
// terminator, so this form is for reading; JSON is the lossless one.
class TrainCsvWriter {
  public:
    explicit TrainCsvWriter(Output& out) : out_(out) {}
    void add(qint64 index, const TrainRecord& record);
    // Writes the header row when there was no train to write.
    void finish();

  private:
    void header(const TrainRecord& record);
    Output& out_;
    bool headerDone_ = false;
};

} // namespace zq::cli
