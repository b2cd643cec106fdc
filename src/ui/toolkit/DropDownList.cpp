#include "ui/toolkit/DropDownList.h"

#include <QWheelEvent>

namespace zq::ui {

DropDownList::DropDownList(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    setFocusPolicy(Qt::StrongFocus); // not Qt's WheelFocus: the wheel alone does not focus it
}

void DropDownList::wheelEvent(QWheelEvent* event) {
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

} // namespace zq::ui
