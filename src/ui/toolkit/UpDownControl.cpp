#include "UpDownControl.h"

#include "EditControl.h"
#include "NumberText.h"

#include <QKeyEvent>
#include <QToolButton>
#include <algorithm>

namespace zq::ui {

namespace {
QToolButton* arrowButton(Qt::ArrowType arrow, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(QSize(5, 5));
    return button;
}
} // namespace

UpDownControl::UpDownControl(QWidget* parent)
    : QWidget(parent), up_(arrowButton(Qt::UpArrow, this)),
      down_(arrowButton(Qt::DownArrow, this)) {
    setFocusPolicy(Qt::NoFocus);
    connect(up_, &QToolButton::clicked, this, &UpDownControl::stepUp);
    connect(down_, &QToolButton::clicked, this, &UpDownControl::stepDown);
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
    up_->setAccessibleName(up);
    down_->setAccessibleName(down);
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

bool UpDownControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == buddy_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            step(key == Qt::Key_Up ? +1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDownControl::resizeEvent(QResizeEvent*) {
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
}

} // namespace zq::ui
