/*
 * Lets screen readers see an up-down control as a pane with two push-button children, one per
 * arrow. A factory installed once with QAccessible answers for UpDownControl objects with the pane
 * interface. The pane creates each arrow's interface on first request, registers it with
 * QAccessible and keeps its id, so later requests return the same object. The arrow interfaces
 * have no QObject of their own. They read geometry, state and names from the control through a
 * guarded pointer, and step the control when their press action runs.
 */
#include "ui/toolkit/UpDownAccessible.h"

#include "ui/toolkit/UpDownControl.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <array>

namespace zq::ui {

namespace {

using Arrow = UpDownControl::Arrow;

// One arrow of an up-down control: a push button without a widget of its own.
class ArrowAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    ArrowAccessible(UpDownControl* control, Arrow arrow) : control_(control), arrow_(arrow) {}

    // The QPointer turns null once the control is destroyed. An arrow interface that outlives its
    // control then reports itself invalid, and its accessors give empty answers.
    bool isValid() const override { return control_; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return control_ ? control_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return control_ ? QAccessible::queryAccessibleInterface(control_) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        return control_ && t == QAccessible::Name ? control_->accessibleName(arrow_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!control_)
            return {};
        // arrowRect is in the control's coordinates, while accessible rects are on the screen.
        // Only the top-left corner is mapped, and the size carries over unchanged.
        const QRect r = control_->arrowRect(arrow_);
        return QRect(control_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!control_)
            return s;
        s.disabled = !control_->isEnabled();
        s.invisible = !control_->isVisible();
        // Pressed only while the mouse is down on this arrow. If the pointer slides off, heldArrow
        // gives None, and the arrow reads as released even though the hold goes on.
        s.pressed = control_->heldArrow() == arrow_;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        // A disabled control ignores the action, as it ignores a mouse press. Any other action
        // name does nothing.
        if (control_ && control_->isEnabled() && name == pressAction())
            arrow_ == Arrow::Up ? control_->stepUp() : control_->stepDown();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    QPointer<UpDownControl> control_;
    Arrow arrow_;
};

// The control itself, a pane whose children are its two arrows.
class UpDownPaneAccessible : public QAccessibleWidget {
  public:
    explicit UpDownPaneAccessible(UpDownControl* control) : QAccessibleWidget(control) {}
    // Arrow interfaces live in QAccessible's registry. The pane deletes the ones it registered, so
    // they go with it. A zero id marks an arrow never asked for.
    ~UpDownPaneAccessible() override {
        for (const QAccessible::Id id : ids_)
            if (id)
                QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return 2; }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        // Index 0 is the up arrow and index 1 the down arrow. The cache is mutable because child()
        // is const.
        QAccessible::Id& id = ids_[std::size_t(index)];
        if (!id)
            id = QAccessible::registerAccessibleInterface(
                new ArrowAccessible(control(), index == 0 ? Arrow::Up : Arrow::Down));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < childCount(); ++i)
            if (ids_[std::size_t(i)] &&
                QAccessible::accessibleInterface(ids_[std::size_t(i)]) == child)
                return i;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* arrow = child(i); arrow->rect().contains(x, y))
                return arrow;
        return nullptr;
    }

  private:
    UpDownControl* control() const { return static_cast<UpDownControl*>(widget()); }

    // Registration ids of the two arrow interfaces, zero until each is first created.
    mutable std::array<QAccessible::Id, 2> ids_{};
};

QAccessibleInterface* upDownAccessible(const QString& className, QObject* object) {
    auto* control = qobject_cast<UpDownControl*>(object);
    // Only an UpDownControl, asked for under exactly its own class name, gets the pane. Every
    // other request returns null, so other factories or Qt's default interfaces apply.
    if (!control || className != QLatin1String(UpDownControl::staticMetaObject.className()))
        return nullptr;
    return new UpDownPaneAccessible(control);
}

} // namespace

void installUpDownAccessible() {
    // The function-local static runs the lambda once. However many controls are made, the factory
    // is installed a single time.
    static const bool installed = [] {
        QAccessible::installFactory(upDownAccessible);
        return true;
    }();
    (void)installed;
}

} // namespace zq::ui
