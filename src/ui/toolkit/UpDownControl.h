#pragma once

#include <QWidget>

class QToolButton;

namespace zq::ui {

class EditControl;

// An up-down control attached to an edit (its buddy). It keeps no position of its own: each
// step reads the number shown in the buddy, moves it by one within the range without wrapping
// and writes the result back as decimal text, which raises the buddy's change notification.
// The Up and Down keys step it while the buddy has the focus.
class UpDownControl : public QWidget {
    Q_OBJECT
  public:
    explicit UpDownControl(QWidget* parent);

    // Moves to the buddy's left edge and narrows the buddy by this control's width; then writes
    // the start position 0 into the buddy, as the platform's control does when it is attached.
    void attach(EditControl* buddy);
    EditControl* buddy() const { return buddy_; }

    void setRange(int minimum, int maximum);

    void stepUp() { step(+1); }
    void stepDown() { step(-1); }

    // Names for assistive tools: "<name> 増やす" and "<name> 減らす" on the two arrows.
    void setAccessibleNames(const QString& up, const QString& down);
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void step(int delta);

    EditControl* buddy_ = nullptr;
    QToolButton* up_;
    QToolButton* down_;
    int minimum_ = 0;
    int maximum_ = 100;
};

} // namespace zq::ui
