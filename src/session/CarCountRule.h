#pragma once

#include "EditorSession.h"

namespace zq {

// The ordering of a train's three car counts. Only the edited count is clamped to 1..7; the
// other two move only when the edited one pushes them. All comparisons are unsigned, as the
// dialog's values are.
CarCounts afterStandardCarsEdit(CarCounts counts);
CarCounts afterMaxCarsEdit(CarCounts counts);
CarCounts afterMinCarsEdit(CarCounts counts);

} // namespace zq
