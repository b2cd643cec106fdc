#pragma once

#include <optional>

namespace zq {

// Where a car slot of the dialog's formation area lies in row `formation` of the formation
// tables. The formation of f + 2 cars is right-aligned: slot s <= f lies at position s + 5 - f,
// the tail slot 6 always at position 6. Slots f + 1 .. 5 belong to no car: none, as for any
// formation or slot out of range.
std::optional<int> formationPosition(int formation, int slot);

} // namespace zq
