#pragma once

#include "res/DialogTemplate.h"
#include "ui/toolkit/DialogUnits.h"

#include <QDialog>
#include <QHash>
#include <cstdint>
#include <functional>

namespace zq::ui {

class EditControl;
class UpDownControl;

// A fixed-size dialog built from a template table: one widget per row, created in the row
// order (which makes it the tab order), placed in pixels converted from dialog units of the
// template's font. Each control with an identifier is reachable by it, as control(id) and by
// the object name "ctl_<id>".
//
// Notifications. A handler registered with onNotify runs synchronously when its control
// reports a change: an edit's text changed (by the user or by a program write), a list box's
// selection changed by the user, a drop-down list's entry picked by the user, a button or
// check box clicked. Check-state changes, enabling, label texts and the program's own changes
// to list lines and selections notify nothing. While a Lockout exists, every notification is
// discarded.
class TemplateDialog : public QDialog {
    Q_OBJECT
  public:
    explicit TemplateDialog(const res::DialogTemplate& dialogTemplate, QWidget* parent = nullptr);
    ~TemplateDialog() override;

    QWidget* control(int id) const { return controls_.value(id); }
    template <typename T> T* controlAs(int id) const { return qobject_cast<T*>(control(id)); }
    EditControl* edit(int id) const;
    UpDownControl* upDown(int id) const;
    const DialogUnits& units() const { return units_; }

    // Direct control access by identifier. Writes to edits notify (outside a lockout).
    QString controlText(int id) const;
    void setControlText(int id, const QString& text);
    std::int32_t controlNumber(int id) const; // the text as a signed number, 0 when none
    void setControlNumber(int id, std::int32_t value);
    void enableControl(int id, bool enabled);
    bool isChecked(int id) const;
    void setChecked(int id, bool checked);
    // Adds entries to a drop-down list; a sorted list puts each at its place.
    void addEntries(int id, const QStringList& entries);

    using Handler = std::function<void()>;
    void onNotify(int id, Handler handler);

    class Lockout {
      public:
        explicit Lockout(TemplateDialog& dialog) : dialog_(dialog) { ++dialog_.lockout_; }
        ~Lockout() { --dialog_.lockout_; }
        Lockout(const Lockout&) = delete;
        Lockout& operator=(const Lockout&) = delete;

      private:
        TemplateDialog& dialog_;
    };
    bool notificationsLocked() const { return lockout_ > 0; }

    // An item for the window menu (the context menu of the dialog and the end of its edits'
    // context menus), after a separator.
    QAction* addWindowMenuCommand(const QString& text, int command, std::function<void()> run);
    // Shows the window menu at a global position (the context menu key, right click, Alt+Space).
    void popupWindowMenu(const QPoint& globalPos);

  protected:
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    // `previous` is the control created just before, which an up-down attaches to.
    QWidget* createControl(const res::ControlRow& row, QWidget* previous);
    void place(QWidget* widget, const res::ControlRow& row);
    // A label's text becomes the accessible name of the control it names.
    void nameByLabel(const res::ControlRow& row, QWidget* label);
    void dispatch(int id);

    const res::DialogTemplate& template_;
    DialogUnits units_;
    QHash<int, QWidget*> controls_;
    QHash<int, Handler> handlers_;
    int lockout_ = 0;
};

} // namespace zq::ui
