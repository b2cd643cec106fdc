#pragma once

#include "cli/FaultList.h"
#include "cli/JsonTree.h"

#include <QStringList>
#include <cstdio>
#include <functional>

namespace zq::cli {

// Takes train `index`, and may take its tree away (swap it for another); false stops the
// reading.
using JsonTrainReceiver = std::function<bool(qint64 index, JsonTree& train)>;

// Reads a document of the form {"formatVersion": 1, "trains": [...]} from a stream, a piece at
// a time, so that a document of hundreds of megabytes is never held whole: each train is handed
// over as its own tree once it is complete. The document's own faults (malformed JSON, a
// missing or wrong "formatVersion", another top-level key or one given twice) go to `fault`,
// in their place among the trains, when the reading goes on after them, and to `errors` (as the
// fault that ends the reading) when it does not; the trains' faults are the receiver's to find.
//
// `size` is the stream's length when known (-1 otherwise), for the progress line of a long read.
// Returns false when the document was malformed or not of this form, or the receiver stopped it.
bool readJsonTrains(std::FILE* in, qint64 size, const JsonTrainReceiver& each,
                    const std::function<void(const QString&)>& fault, FaultList& errors);

} // namespace zq::cli
