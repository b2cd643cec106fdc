#pragma once

#include <QtGlobal>

namespace zq {

// The bytes this process may still allocate as far as the system tells: the memory available
// (free swap included), the address-space and data-size limits, and the control group's limit.
// Asked once per file, before memory is set aside for it; reading the figures takes microseconds.
qint64 availableMemory();

// Whether `items` things of `itemBytes` each fit in availableMemory(); false on overflow. A few
// megabytes are taken to fit without asking.
bool fitsInMemory(qint64 items, qint64 itemBytes);

} // namespace zq
