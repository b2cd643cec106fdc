#pragma once

#include "cli/FaultList.h"
#include "cli/JsonTree.h"

#include <cstdio>
#include <functional>

namespace zq::cli {

// Reads the trains of a document as readJsonTrains does, with the same faults in the same order,
// but parses on a thread of its own while `each` takes the trains on the calling thread: the
// two halves of a build's reading take turns on a machine's two cores. At most a few dozen
// parsed trains wait between them, so the memory stays that of a train or two.
// An exception from either side ends both and is thrown here once both have stopped.
bool readJsonTrainsAside(std::FILE* in, qint64 size,
                         const std::function<void(qint64 index, const JsonTree& train)>& each,
                         FaultList& errors);

} // namespace zq::cli
