#pragma once

namespace zq::ui {

// Lets screen readers see an up-down control as a pane with two push buttons, named by
// UpDownControl::setAccessibleNames, that step the control when pressed. Installed once, by the
// first up-down control made.
void installUpDownAccessible();

} // namespace zq::ui
