#pragma once

#include "session/EditorSession.h"
#include "session/SessionWindow.h"
#include "ui/BoundValues.h"
#include "ui/DataExchange.h"
#include "ui/ListBoxLines.h"
#include "ui/ShownTexts.h"
#include "ui/toolkit/TemplateDialog.h"

#include <functional>
#include <memory>
#include <string>

namespace zq {

// The editor window: every control of template 102, the bound values and their exchange, the
// wiring of every control notification to the editing session, and the display of a train.
// Constructing it runs the window's initialization, which ends with a new document. It is the
// application's main window (a normal top-level window, not modal): shown, it stays open until
// OK or the cancel command closes it, which emits finished().
class EditorDialog : public ui::TemplateDialog, public SessionWindow {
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
    // Tells the user that an operation ran out of memory.
    void reportOutOfMemory();
    const ui::BoundValues& boundValues() const { return bound_; }

    // The data exchange: controls into bound values with validation, and back.
    bool readBack() { return exchange_.readBack(); }
    void writeOut() { exchange_.writeOut(); }

    // A handler's read-back. Afterwards the bound values of `own` (the handler's own control
    // and the view settings it uses) are those their controls show, even when the read-back
    // stopped at an earlier row: a value of the train shown before must never be stored back,
    // nor a value into another car position, formation row or pattern entry than the ones
    // shown. The read-back still checks and reports every row up to its first failure.
    void readBackFor(std::initializer_list<int> own) {
        readBack();
        exchange_.refresh(own);
    }
    // The pattern entry the pattern-number edit shows, or -1 when it shows no number.
    int shownPattern() const;

    // The train display.
    void showTrain() override;
    void showCarPosition();
    void showFormation();
    void showPattern();

    // SessionWindow.
    void titleChanged(const QString& title) override;
    void countChanged(const QString& label) override;
    TrainListBox& trainListBox() override { return listBox_; }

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
    // A change of the Japanese-name edit is a rename only while the edit has the keyboard
    // focus (a display writing the name is none), and stays one while it is handled.
    bool nameChangeIsRename() const;
    CarCounts shownCounts() const;
    void showCounts(std::optional<CarCounts> counts);

    std::unique_ptr<Prompts> ownPrompts_;
    Prompts& prompts_;
    ui::ShownTexts texts_;
    ui::BoundValues bound_;
    ui::DataExchange exchange_;
    ui::ListBoxLines listBox_;
    EditorSession session_;
    std::function<void()> about_;
    QAction* aboutAction_ = nullptr;
    bool renaming_ = false; // a change of the name edit, which had the focus, is being handled
};

} // namespace zq
