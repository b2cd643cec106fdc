#pragma once

#include <QComboBox>

namespace zq::ui {

// A pick-only drop-down list. The mouse wheel changes its entry only while it has the keyboard
// focus: a wheel notch over an unfocused list, as when scrolling through the window, changes
// nothing and is left to the window.
class DropDownList : public QComboBox {
    Q_OBJECT
  public:
    explicit DropDownList(QWidget* parent);

  protected:
    void wheelEvent(QWheelEvent* event) override;
};

} // namespace zq::ui
