#pragma once

#include "cli/Output.h"
#include "model/TrainRecord.h"

namespace zq::cli {

// Writes trains as CSV for spreadsheets (RFC 4180: CRLF line ends; a UTF-8 byte-order mark
// first): a header row, then one row per train with its index and one column per value, named
// by its path in the JSON ("capacity[0]", "carPatterns[3].body"), and a last column
// "textBytes": the bytes of the texts that a cell cannot say, as "path=hex;path=hex". Texts are
// shown up to their terminator; with "textBytes" the form is lossless, as the JSON is.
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
