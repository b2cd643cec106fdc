#pragma once

#include "formats/ByteSource.h"
#include "formats/TrainFileProbe.h"
#include "model/TrainRecord.h"

#include <functional>

namespace zq {

// How much of a damaged file a reading takes.
enum class ReadMode {
    Strict,  // a file shorter than its count says, or than one block, is refused
    Lenient, // the trains present in full are read; the shape tells what is missing
};

// Whether a reading in `mode` takes the trains of a file of this shape.
bool takesShape(ReadMode mode, const TrainFileProbe& shape);

struct TrainFileRead {
    TrainFileProbe shape;    // as judged on the bytes the source carried
    bool taken = false;      // the shape is one the mode takes, and every train was handed over
    bool readFailed = false; // a read failed, or a file shrank while it was read
    bool tooLarge = false;   // the trains would not fit: the start said so, or memory did
};

// Gets each train in order, with its index; the record is reused for the next train.
using TrainVisitor = std::function<void(qint64 index, const TrainRecord&)>;
// Called once a reading takes the file and knows its count, before any train is handed over
// (also when there is none): false when there is no room for that many, which ends the reading.
// A command that writes as it reads starts its output here, so that a file refused writes none.
// A "TRDT" stream cannot be taken before its end: for it this runs with the count its header
// announces, before the trains come.
using TrainStart = std::function<bool(qint64 count)>;

// Reads the trains of a train data file or a single-train file once, front to back, from a file
// (whose size is known) or a stream (standard input, a pipe: judged by what it carried), by the
// rules of judgeTrainFile. A file of a shape the mode refuses hands over no train. A stream is
// judged by its length only at its end: a train data stream ("TRDT") hands over its trains as
// they come, so in strict mode a stream that ends early has handed over some before it is
// refused. Any other stream is held until its end (at most what its header announces) before
// its kind is known. Nothing beyond one buffer of blocks is held otherwise.
TrainFileRead readTrainFile(ByteSource& source, bool singleByName, ReadMode mode,
                            const TrainVisitor& each, const TrainStart& start = {});

} // namespace zq
