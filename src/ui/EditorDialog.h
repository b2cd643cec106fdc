#pragma once

#include "session/DocumentListener.h"
#include "session/EditorSession.h"
#include "ui/BoundValues.h"
#include "ui/DataExchange.h"
#include "ui/ListBoxLines.h"
#include "ui/ShownTexts.h"
#include "ui/toolkit/TemplateDialog.h"

#include <functional>
#include <memory>
#include <string>

namespace zq {

namespace ui {
class OverviewLauncher;
}

// The editor window: every control of template 102, the bound values and their exchange, the
// wiring of every control notification to the commands and the document, and the display of the
// document's current train. It is a view: it fills its controls from what the document announces
// under its notification lockout, and reads a control only when the user changed it.
// Constructing it runs the window's initialization, which ends with a new document. It is the
// application's main window (a normal top-level window, not modal): shown, it stays open until
// OK or the cancel command closes it, which emits finished().
class EditorDialog : public ui::TemplateDialog, public DocumentListener {
    Q_OBJECT
  public:
    // With the real message boxes and file dialogs.
    explicit EditorDialog(QWidget* parent = nullptr);
    // With another answer to the modal prompts (tests).
    explicit EditorDialog(Prompts& prompts, QWidget* parent = nullptr);
    ~EditorDialog() override;

    // What the window-menu item "ZqTrain のﾊﾞｰｼﾞｮﾝ情報(&A)..." (command 16) runs: the About box.
    void setAboutHandler(std::function<void()> handler) { about_ = std::move(handler); }
    QAction* aboutAction() const { return aboutAction_; }

    EditorSession& session() { return session_; }
    // The overview of trains and the drag in the train list.
    ui::OverviewLauncher& overview() { return *overview_; }
    TrainDocument& document() { return session_.document(); }
    // Tells the user that an operation ran out of memory.
    void reportOutOfMemory();
    const ui::BoundValues& boundValues() const { return bound_; }

    // The read-back: checks the shown values in exchange order and reports the first failing
    // one, once. Without a current train the controls show nothing to check. The bound values
    // it fills feed neither the document nor the screen: a handler reads its own control.
    bool readBack() { return !document().current() || exchange_.readBack(); }
    // The pattern entry the pattern-number edit shows, or -1 when it shows no number.
    int shownPattern() const;

    // Checks the shown values once for a user action (the read-back with its one message);
    // the action goes on either way.
    void checkShownValues() { readBack(); }

    // The train display: fills the controls from the current train (disabled and empty while
    // there is none), under the lockout.
    void showTrain();
    void showCarPosition();
    void showFormation();
    void showPattern();
    ui::ListBoxLines& trainListBox() { return listBox_; }

    // DocumentListener.
    void documentReset() override;
    void fieldChanged(std::int32_t line, FieldKey key) override;
    void linesInserted(std::int32_t first, std::int32_t count) override;
    void linesRemoved(std::int32_t first, std::int32_t count) override;
    void lineMoved(std::int32_t from, std::int32_t to) override;
    void currentChanged(std::int32_t selectedLine) override;
    void titleChanged(const QString& title) override;
    void countChanged(const QString& label) override;

  public slots:
    // OK: the exit question, then the read-back; closes only when both let it.
    void accept() override;
    // Escape, the close box: the exit question, then closes without reading the controls.
    void reject() override;

  protected:
    // Activation: tells once of a change another program made to the file.
    void changeEvent(QEvent* event) override;

  private:
    EditorDialog(std::unique_ptr<Prompts> own, Prompts* external, QWidget* parent);
    void initialize();
    void fillDropDownLists();
    void setUpDownRanges(std::initializer_list<std::array<int, 3>> ranges);
    void nameUnlabelledControls();
    void wireEvents();
    void wireCommands();
    void wireTrainFields();
    void wireCarCounts();
    void wireFormation();
    void wirePattern();
    void wireSounds();

    // Direct writes: they notify, and a text keeps the bytes it was shown from.
    void writeText(int id, const std::string& bytes);
    std::string ownText(int id);
    // Runs a user's edit of the current train: the document's announcement of it changes
    // nothing on screen but what the edit itself does not show.
    template <typename Edit> void userEdit(Edit&& edit);
    void enableTrainControls(bool enabled);
    void clearTrainControls();
    QString lineText(std::int32_t line) const;
    // The three car counts as shown; a count that is not a number is taken from the train.
    CarCounts shownCounts();
    void showCounts(std::optional<CarCounts> counts);

    std::unique_ptr<Prompts> ownPrompts_;
    Prompts& prompts_;
    ui::ShownTexts texts_;
    ui::BoundValues bound_;
    ui::DataExchange exchange_;
    ui::ListBoxLines listBox_;
    EditorSession session_;
    std::unique_ptr<ui::OverviewLauncher> overview_; // goes before the document it listens to
    std::function<void()> about_;
    QAction* aboutAction_ = nullptr;
    bool editing_ = false; // a user's edit of the current train is being stored
    bool trainControlsEnabled_ = true;
};

} // namespace zq
