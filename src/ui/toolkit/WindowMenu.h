#pragma once

class QMenu;
class QWidget;

namespace zq::ui {

// The window menu: the actions a window carries (QWidget::actions), shown after a separator.
// Linux window managers give a program no system menu of its own to extend, so the dialogs put
// these items on their context menus instead. (A Windows build appends them to the real system
// menu with GetSystemMenu and AppendMenu, and receives them as WM_SYSCOMMAND.)
void appendWindowMenu(QMenu& menu, QWidget* window);

} // namespace zq::ui
