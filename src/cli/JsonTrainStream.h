#pragma once

#include "cli/FaultList.h"
#include "cli/JsonTree.h"

#include <QStringList>
#include <cstdio>
#include <functional>

namespace zq::cli {

// Reads a document of the form {"formatVersion": 1, "trains": [...]} from a stream, a piece at
// a time, so that a document of hundreds of megabytes is never held whole: each train is handed
// over as its own tree once it is complete. The document's own faults (malformed JSON, a
// missing or wrong "formatVersion", another top-level key or one given twice) are added to
// `errors`; the trains' faults are the receiver's to find.
//
// `size` is the stream's length when known (-1 otherwise), for the progress line of a long read.
// Returns false when the document was malformed or not of this form.
bool readJsonTrains(std::FILE* in, qint64 size,
                    const std::function<void(qint64 index, const JsonTree& train)>& each,
                    FaultList& errors);

} // namespace zq::cli
