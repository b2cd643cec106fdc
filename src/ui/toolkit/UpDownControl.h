#pragma once

#include <QBasicTimer>
#include <QString>
#include <QWidget>

namespace zq::ui {

class EditControl;

// An up-down control attached to an edit (its buddy). It keeps no position of its own: each
// step reads the number shown in the buddy, moves it by one within the range without wrapping
// and writes the result back as decimal text, which raises the buddy's change notification.
// The Up and Down keys step it while the buddy has the focus.
//
// One widget with two arrow buttons painted in its halves, as the platform's control is one
// window: a pair of button widgets cost a window of eight up-downs a noticeable part of its
// start-up. A press on an arrow steps once and puts the focus into the buddy; held down, the
// arrow steps again and again, as an auto-repeating button does. The hold ends when the mouse
// button comes up anywhere, when a modal window or a menu opens, when the window loses
// activation, the control its mouse grab, or when it is disabled or hidden: no step is ever
// made that the user did not make. Screen readers see the two arrows as buttons.
class UpDownControl : public QWidget {
    Q_OBJECT
  public:
    enum class Arrow { None, Up, Down };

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
    QString accessibleName(Arrow arrow) const;

    // Where each arrow is, in the control's coordinates: the upper and the lower half.
    QRect arrowRect(Arrow arrow) const;
    // The arrow held down under the mouse, if any.
    Arrow heldArrow() const { return down_ ? pressed_ : Arrow::None; }

  protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void step(int delta);
    void step(Arrow arrow) { step(arrow == Arrow::Up ? +1 : -1); }
    Arrow arrowAt(const QPoint& pos) const;
    void setDown(bool down);
    void endHold();

    EditControl* buddy_ = nullptr;
    int minimum_ = 0;
    int maximum_ = 100;
    QString upName_;
    QString downName_;
    Arrow hovered_ = Arrow::None; // the arrow under the mouse, for styles that highlight it
    Arrow pressed_ = Arrow::None; // the arrow the mouse went down on
    bool down_ = false;           // whether that arrow shows pressed (the mouse is still on it)
    QBasicTimer repeat_;
};

} // namespace zq::ui
