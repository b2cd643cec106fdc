#include "ui/toolkit/UpDownControl.h"

#include "ui/toolkit/EditControl.h"
#include "ui/toolkit/NumberText.h"
#include "ui/toolkit/UpDownAccessible.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QTimerEvent>
#include <algorithm>

namespace zq::ui {

namespace {
// The pauses of an auto-repeating button: before the first repeat, and between repeats.
constexpr int kRepeatDelayMs = 300;
constexpr int kRepeatIntervalMs = 100;
} // namespace

UpDownControl::UpDownControl(QWidget* parent) : QWidget(parent) {
    installUpDownAccessible();
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover); // as a tool button has it
}

void UpDownControl::attach(EditControl* buddy) {
    buddy_ = buddy;
    const QRect b = buddy->geometry();
    setGeometry(b.x(), b.y(), width(), b.height());
    buddy->setGeometry(b.x() + width(), b.y(), std::max(0, b.width() - width()), b.height());
    buddy->installEventFilter(this);
    buddy->setText(QStringLiteral("0"));
}

void UpDownControl::setRange(int minimum, int maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
}

void UpDownControl::setAccessibleNames(const QString& up, const QString& down) {
    upName_ = up;
    downName_ = down;
}

QString UpDownControl::accessibleName(Arrow arrow) const {
    return arrow == Arrow::Up ? upName_ : arrow == Arrow::Down ? downName_ : QString();
}

QRect UpDownControl::arrowRect(Arrow arrow) const {
    const int half = height() / 2;
    switch (arrow) {
    case Arrow::Up:
        return QRect(0, 0, width(), half);
    case Arrow::Down:
        return QRect(0, half, width(), height() - half);
    case Arrow::None:
        break;
    }
    return {};
}

UpDownControl::Arrow UpDownControl::arrowAt(const QPoint& pos) const {
    for (const Arrow arrow : {Arrow::Up, Arrow::Down})
        if (arrowRect(arrow).contains(pos))
            return arrow;
    return Arrow::None;
}

void UpDownControl::step(int delta) {
    if (!buddy_)
        return;
    const long long shown = ownNumber(buddy_->text());
    const long long from = std::clamp<long long>(shown, minimum_, maximum_);
    const long long to = std::clamp<long long>(from + delta, minimum_, maximum_);
    const QString text = QString::number(to);
    if (text != buddy_->text()) // at an end of the range nothing changes and nothing notifies
        buddy_->setText(text);
}

bool UpDownControl::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::WindowBlocked: // a modal window opened: it takes the mouse from here on
    case QEvent::WindowDeactivate:
    case QEvent::UngrabMouse:
        endHold();
        break;
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave: {
        const Arrow now = event->type() == QEvent::HoverLeave
                              ? Arrow::None
                              : arrowAt(static_cast<QHoverEvent*>(event)->position().toPoint());
        if (now != hovered_) {
            hovered_ = now;
            update();
        }
        break;
    }
    default:
        break;
    }
    return QWidget::event(event);
}

// A control disabled or hidden while an arrow is held lets go of it: no further steps.
void UpDownControl::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        endHold();
    QWidget::changeEvent(event);
}

void UpDownControl::hideEvent(QHideEvent* event) {
    endHold();
    QWidget::hideEvent(event);
}

bool UpDownControl::eventFilter(QObject* watched, QEvent* event) {
    // While an arrow is held the whole application is watched: the hold ends when the button
    // comes up, wherever that is reported.
    if (pressed_ != Arrow::None && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && watched != this)
        endHold();
    if (watched == buddy_ && event->type() == QEvent::KeyPress) {
        const auto* press = static_cast<QKeyEvent*>(event);
        const int key = press->key();
        // Alt with an arrow is a system key, as on the platform: it steps nothing.
        if ((key == Qt::Key_Up || key == Qt::Key_Down) && !(press->modifiers() & Qt::AltModifier)) {
            step(key == Qt::Key_Up ? +1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Each half is painted as the style paints a tool button with an arrow.
void UpDownControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (const Arrow arrow : {Arrow::Up, Arrow::Down}) {
        QStyleOptionToolButton option;
        option.initFrom(this);
        option.rect = arrowRect(arrow);
        option.iconSize = QSize(5, 5);
        option.arrowType = arrow == Arrow::Up ? Qt::UpArrow : Qt::DownArrow;
        option.features = QStyleOptionToolButton::Arrow;
        option.toolButtonStyle = Qt::ToolButtonIconOnly;
        option.subControls = QStyle::SC_ToolButton;
        option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
        const bool held = heldArrow() == arrow;
        option.state |= held ? QStyle::State_Sunken : QStyle::State_Raised;
        option.activeSubControls = held ? QStyle::SC_ToolButton : QStyle::SC_None;
        if (hovered_ == arrow)
            option.state |= QStyle::State_MouseOver;
        style()->drawComplexControl(QStyle::CC_ToolButton, &option, &painter, this);
    }
}

// As the platform's control: the press steps at once and puts the focus into the buddy, so that
// the arrow keys go on from there; holding the arrow repeats the step.
void UpDownControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || pressed_ != Arrow::None) {
        event->ignore();
        return;
    }
    const Arrow arrow = arrowAt(event->position().toPoint());
    if (arrow == Arrow::None)
        return;
    if (buddy_)
        buddy_->setFocus(Qt::MouseFocusReason);
    pressed_ = arrow;
    setDown(true);
    qApp->installEventFilter(this);
    repeat_.start(kRepeatDelayMs, this);
    // The step may open a message box (a handler's read-back), which ends the hold.
    step(arrow);
}

void UpDownControl::mouseMoveEvent(QMouseEvent* event) {
    if (pressed_ != Arrow::None)
        setDown(arrowRect(pressed_).contains(event->position().toPoint()));
}

void UpDownControl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || pressed_ == Arrow::None) {
        event->ignore();
        return;
    }
    endHold();
}

void UpDownControl::timerEvent(QTimerEvent* event) {
    if (event->timerId() != repeat_.timerId())
        return QWidget::timerEvent(event);
    QWidget* modal = QApplication::activeModalWidget();
    if (QApplication::activePopupWidget() || (modal && modal != window())) {
        endHold(); // a menu or a modal window has taken the mouse
        return;
    }
    repeat_.start(kRepeatIntervalMs, this);
    if (down_)
        step(pressed_);
}

void UpDownControl::endHold() {
    if (pressed_ == Arrow::None)
        return;
    repeat_.stop();
    pressed_ = Arrow::None;
    qApp->removeEventFilter(this);
    setDown(false);
}

void UpDownControl::setDown(bool down) {
    if (down_ == down)
        return;
    down_ = down;
    update();
}

} // namespace zq::ui
