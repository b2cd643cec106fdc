/*
 * Builds a fixed-size dialog from a template's control rows and then gives access to those
 * controls by identifier. The constructor creates the widgets in row order, places them in the
 * dialog units of the template's font, and then links labels to the controls they name in a second
 * pass; an up-down attaches to the edit created just before it. The text, number, check and entry
 * accessors act according to the widget's Qt type, and onNotify connects one signal per control to
 * dispatch, which a Lockout silences. The window menu lists the actions added with
 * addWindowMenuCommand and opens on a context-menu request or Alt+Space.
 */
#include "ui/toolkit/TemplateDialog.h"

#include "ui/toolkit/DialogFont.h"
#include "ui/toolkit/DropDownList.h"
#include "ui/toolkit/EditControl.h"
#include "ui/toolkit/GroupFrame.h"
#include "ui/toolkit/ListBoxControl.h"
#include "ui/toolkit/NumberText.h"
#include "ui/toolkit/RichEditControl.h"
#include "ui/toolkit/UpDownControl.h"
#include "ui/toolkit/WindowMenu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <vector>

namespace zq::ui {

using res::ControlKind;
using res::ControlRow;

namespace {

QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

QLabel* label(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

// The caption names an image file; when no such file exists the dialog's window icon is shown
// instead, at 32×32, and a null icon leaves the label empty.
QLabel* icon(const QString& name, const QWidget* dialog, QWidget* parent) {
    auto* l = new QLabel(parent);
    const QIcon image = QFile::exists(name) ? QIcon(name) : dialog->windowIcon();
    if (!image.isNull())
        l->setPixmap(image.pixmap(32, 32));
    return l;
}

} // namespace

// Only a reference to the template is kept, and addEntries reads its rows later, so the template
// must outlive the dialog.
TemplateDialog::TemplateDialog(const res::DialogTemplate& dialogTemplate, QWidget* parent)
    : QDialog(parent), template_(dialogTemplate),
      units_(dialogFont(dialogTemplate.fontFace, dialogTemplate.fontPointSize)) {
    // CustomizeWindowHint limits the title bar to the hints listed, so it has no maximize button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(dialogFont(template_.fontFace, template_.fontPointSize));
    setWindowTitle(utf8(template_.caption));
    setFixedSize(units_.x(template_.width), units_.y(template_.height));
    std::vector<QWidget*> created;
    created.reserve(template_.controls.size());
    for (const ControlRow& row : template_.controls)
        created.push_back(createControl(row, created.empty() ? nullptr : created.back()));
    // A separate pass is needed because a label may name a control that comes later in the table,
    // which control() finds only once it has been created.
    for (std::size_t i = 0; i < created.size(); ++i)
        nameByLabel(template_.controls[i], created[i]);
    // Alt+Space opens the window menu at the dialog's top-left corner.
    auto* menuKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
    connect(menuKey, &QShortcut::activated, this,
            [this] { popupWindowMenu(mapToGlobal(QPoint(0, 0))); });
}

TemplateDialog::~TemplateDialog() = default;

QWidget* TemplateDialog::createControl(const ControlRow& row, QWidget* previous) {
    const QString caption = utf8(row.caption);
    QWidget* widget = nullptr;
    switch (row.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefaultPushButton: {
        auto* button = new QPushButton(caption, this);
        button->setDefault(row.kind == ControlKind::DefaultPushButton);
        widget = button;
        break;
    }
    case ControlKind::Edit:
        widget = new EditControl(row.flags, this);
        break;
    case ControlKind::RichEdit:
        widget = new RichEditControl(this);
        break;
    case ControlKind::ListBox:
        widget = new ListBoxControl(this);
        break;
    case ControlKind::DropDownList:
        widget = new DropDownList(this);
        break;
    case ControlKind::UpDown:
        widget = new UpDownControl(this);
        break;
    case ControlKind::CheckBox:
        widget = new QCheckBox(caption, this);
        break;
    case ControlKind::Label:
        widget = label(caption, this);
        break;
    case ControlKind::GroupBox:
        widget = new GroupFrame(caption, this);
        break;
    case ControlKind::Icon:
        widget = icon(caption, this, this);
        break;
    }
    place(widget, row);
    if (row.kind == ControlKind::GroupBox)
        widget->lower(); // a frame behind the controls it surrounds, whenever it was created
    // An up-down attaches only when the row right before it made an EditControl; otherwise it
    // stays unattached.
    if (row.kind == ControlKind::UpDown)
        if (auto* buddy = qobject_cast<EditControl*>(previous))
            static_cast<UpDownControl*>(widget)->attach(buddy);
    if (row.id != res::kNoId) {
        widget->setObjectName(QStringLiteral("ctl_%1").arg(row.id));
        // Rows without an identifier cannot be reached by one; a repeated identifier maps to the
        // control created last, since insert replaces the earlier entry.
        controls_.insert(row.id, widget);
    }
    return widget;
}

void TemplateDialog::place(QWidget* widget, const ControlRow& row) {
    QRect r = units_.rect(row.x, row.y, row.w, row.h);
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // The template gives the height of the opened list; the closed field is one line high.
        const int lineHeight = fontMetrics().height();
        // With a line height of 16 the field is at least 24 pixels high; a template height of 100
        // then shows (100 - 24) / 18 = 4 entries, and never fewer than 1.
        const int fieldHeight = std::max(units_.y(12), lineHeight + 8);
        combo->setMaxVisibleItems(std::max(1, (r.height() - fieldHeight) / (lineHeight + 2)));
        r.setHeight(fieldHeight);
    }
    widget->setGeometry(r);
}

void TemplateDialog::nameByLabel(const ControlRow& row, QWidget* label) {
    // Only controls with identifiers can be named; an unknown target leaves both controls
    // unchanged.
    QWidget* target = row.labelFor == res::kNoId ? nullptr : control(row.labelFor);
    if (!target)
        return;
    target->setAccessibleName(utf8(row.caption));
    if (auto* l = qobject_cast<QLabel*>(label))
        l->setBuddy(target); // screen readers find the edit by its label
}

EditControl* TemplateDialog::edit(int id) const {
    return controlAs<EditControl>(id);
}

UpDownControl* TemplateDialog::upDown(int id) const {
    return controlAs<UpDownControl>(id);
}

QString TemplateDialog::controlText(int id) const {
    // The cast order decides what is read: line edits, plain-text edits, labels, buttons and check
    // boxes, group frames, then a drop-down's current entry; list boxes, unknown identifiers and
    // other controls read as empty.
    QWidget* w = control(id);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* r = qobject_cast<QPlainTextEdit*>(w))
        return r->toPlainText();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* g = qobject_cast<GroupFrame*>(w))
        return g->title();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    return {};
}

void TemplateDialog::setControlText(int id, const QString& text) {
    QWidget* w = control(id);
    // Among line edits only EditControl is written; drop-down lists and list boxes ignore the
    // write.
    if (auto* e = qobject_cast<EditControl*>(w))
        e->setText(text);
    else if (auto* r = qobject_cast<QPlainTextEdit*>(w))
        r->setPlainText(text);
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(text);
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(text);
    else if (auto* g = qobject_cast<GroupFrame*>(w))
        g->setTitle(text);
}

std::int32_t TemplateDialog::controlNumber(int id) const {
    // Read as ownNumber reads it: "12 kg" gives 12, while an empty text or "3000000000" gives 0.
    return ownNumber(controlText(id));
}

void TemplateDialog::setControlNumber(int id, std::int32_t value) {
    setControlText(id, QString::number(value));
}

void TemplateDialog::enableControl(int id, bool enabled) {
    if (QWidget* w = control(id))
        w->setEnabled(enabled);
}

bool TemplateDialog::isChecked(int id) const {
    auto* box = controlAs<QCheckBox>(id);
    // False for a missing control or for one that is not a check box.
    return box && box->isChecked();
}

void TemplateDialog::setChecked(int id, bool checked) {
    if (auto* box = controlAs<QCheckBox>(id))
        box->setChecked(checked); // raises `toggled`, which no handler listens to
}

void TemplateDialog::addEntries(int id, const QStringList& entries) {
    auto* combo = controlAs<QComboBox>(id);
    if (!combo)
        return;
    const bool sorted = [&] {
        // The sorted flag comes from the first template row with this identifier.
        for (const ControlRow& row : template_.controls)
            if (row.id == id)
                return (row.flags & res::kSorted) != 0;
        return false;
    }();
    for (const QString& entry : entries) {
        // In a sorted list each entry goes before the first item that compares greater
        // (case-sensitive), so with "a" and "c" present "b" lands at 1, and an equal entry goes
        // after its equals.
        int at = combo->count();
        if (sorted)
            for (at = 0; at < combo->count() && combo->itemText(at).compare(entry) <= 0; ++at) {
            }
        combo->insertItem(at, entry);
    }
}

void TemplateDialog::onNotify(int id, Handler handler) {
    QWidget* w = control(id);
    if (!w)
        return;
    // A second registration for the same identifier only replaces the handler, so the signal stays
    // connected once and each change runs one handler.
    const bool first = !handlers_.contains(id);
    handlers_.insert(id, std::move(handler));
    if (!first)
        return;
    // The widget's type picks the signal; a control that matches none of these keeps its handler,
    // but nothing ever runs it.
    auto run = [this, id] { dispatch(id); };
    if (auto* e = qobject_cast<QLineEdit*>(w))
        connect(e, &QLineEdit::textChanged, this, run);
    else if (auto* r = qobject_cast<QPlainTextEdit*>(w))
        connect(r, &QPlainTextEdit::textChanged, this, run);
    else if (auto* l = qobject_cast<QListWidget*>(w))
        connect(l, &QListWidget::itemSelectionChanged, this, run);
    else if (auto* c = qobject_cast<QComboBox*>(w))
        connect(c, &QComboBox::activated, this, run);
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        connect(b, &QAbstractButton::clicked, this, run);
}

void TemplateDialog::dispatch(int id) {
    if (lockout_ > 0)
        return;
    const auto it = handlers_.constFind(id);
    if (it == handlers_.constEnd())
        return;
    const Handler handler = *it; // the handler may register others
    // The copy runs, so replacing this identifier's entry from inside the handler does not destroy
    // the function that is being run.
    handler();
}

QAction* TemplateDialog::addWindowMenuCommand(const QString& text, int command,
                                              std::function<void()> run) {
    // The action belongs to the dialog and carries the command number as its data; an empty run
    // makes it do nothing when triggered.
    auto* action = new QAction(text, this);
    action->setData(command);
    connect(action, &QAction::triggered, this, [run = std::move(run)] {
        if (run)
            run();
    });
    addAction(action);
    return action;
}

void TemplateDialog::popupWindowMenu(const QPoint& globalPos) {
    // With no actions on the dialog, nothing is shown.
    if (actions().isEmpty())
        return;
    auto* menu = new QMenu(this);
    // popup does not block, so the menu deletes itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    appendWindowMenu(*menu, this); // its leading separator collapses at the top of the menu
    menu->popup(globalPos);
}

void TemplateDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A focus widget that is already set is kept.
    if (focusWidget())
        return;
    // Like the platform's dialogs: the focus starts on the first tab stop in creation order.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(this) &&
            (w->focusPolicy() & Qt::TabFocus)) {
            // Visibility is judged relative to the dialog, so controls the program has hidden are
            // passed over.
            w->setFocus(Qt::TabFocusReason);
            break;
        }
}

void TemplateDialog::contextMenuEvent(QContextMenuEvent* event) {
    // Reached by right clicks and the context-menu key on the dialog's own area, and on children
    // that leave the event unhandled.
    popupWindowMenu(event->globalPos());
}

} // namespace zq::ui
