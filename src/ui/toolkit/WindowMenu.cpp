/*
 * Appends a window's actions to a menu after a separator. A window with no actions adds nothing,
 * not even the separator.
 */
#include "ui/toolkit/WindowMenu.h"

#include <QMenu>
#include <QWidget>

namespace zq::ui {

void appendWindowMenu(QMenu& menu, QWidget* window) {
    if (!window || window->actions().isEmpty())
        return;
    menu.addSeparator();
    menu.addActions(window->actions());
}

} // namespace zq::ui
