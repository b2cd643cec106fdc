#include "ui/toolkit/GroupFrame.h"

#include "ui/toolkit/ShadedFrames.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

#include <algorithm>

namespace zq::ui {

namespace {

// Screen readers see a group, named by its caption, as they would a QGroupBox.
QAccessibleInterface* groupFrameAccessible(const QString& className, QObject* object) {
    auto* frame = qobject_cast<GroupFrame*>(object);
    if (!frame || className != QLatin1String(GroupFrame::staticMetaObject.className()))
        return nullptr;
    return new QAccessibleWidget(frame, QAccessible::Grouping);
}

} // namespace

GroupFrame::GroupFrame(const QString& title, QWidget* parent) : QWidget(parent), title_(title) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(groupFrameAccessible);
        return true;
    }();
    (void)factoryInstalled;
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(title);
}

void GroupFrame::setTitle(const QString& title) {
    title_ = title;
    setAccessibleName(title);
    update();
}

void GroupFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    // The frame's top edge runs through the middle of the caption's line.
    const int top = metrics.height() / 2;
    drawEtchedRect(&painter, QRect(0, top, width(), height() - top), palette());
    if (title_.isEmpty())
        return;
    // The caption sits on the edge one character in, with a little space either side.
    const int gap = 2;
    const int left = metrics.averageCharWidth();
    const QRect caption(
        left, 0,
        std::min(metrics.horizontalAdvance(title_) + 2 * gap, std::max(0, width() - 2 * left)),
        metrics.height());
    painter.fillRect(caption, palette().window());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(caption.adjusted(gap, 0, -gap, 0),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title_);
}

} // namespace zq::ui
