#pragma once

// The editor window on the offscreen platform, driven as a person would: mouse clicks, key
// presses and input-method commits on the real widgets, with the focus where a person's would
// be. Modal prompts are answered by the script in `prompts`, or, with RealPrompts, are the
// window's own message boxes and file dialogs, to be answered by the test once they are up.

#include "ScriptedPrompts.h"
#include "ui/EditorDialog.h"
#include "ui/toolkit/UpDownControl.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class QComboBox;
class QListWidget;
class QWidget;

namespace zq::test {

class EditorHarness {
  public:
    EditorHarness();
    struct RealPrompts {};
    explicit EditorHarness(RealPrompts);
    ~EditorHarness();

    EditorDialog& dialog() { return *dialog_; }
    QWidget* control(int id) const { return dialog_->control(id); }
    QString text(int id) const { return dialog_->controlText(id); }
    QListWidget* list() const;
    QComboBox* combo(int id) const;
    int selectedLine() const { return dialog_->trainListBox().selectedLine(); }
    const TrainRecord& current() const { return *dialog_->document().current(); }
    const TrainList& trains() const { return *dialog_->document().list(); }
    QString title() const { return dialog_->windowTitle(); }

    // Mouse.
    void click(int id);      // a button, check box or edit (which takes the focus)
    void clickLine(int row); // a line of the train list box
    void stepUp(int upDownId, int times = 1);
    void stepDown(int upDownId, int times = 1);
    // Keyboard.
    void focus(int id);                // by mouse click, as a person does
    void pick(int comboId, int index); // arrow keys in a drop-down list that has the focus
    void replaceText(int id, const QString& text); // click, select all, type (Latin-1 or not)
    void type(int id, const QString& text);        // click, then type at the end
    void key(int id, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // Files in a temporary folder.
    QString path(const QString& name) const { return folder_.filePath(name); }
    QString writeTrainData(const QString& name, const TrainList& trains) const;
    // Clicks "TrainData.dat読み込み" and answers the open dialog with `file`.
    void load(const QString& file);

    ScriptedPrompts prompts;

  private:
    QTemporaryDir folder_;
    std::unique_ptr<EditorDialog> dialog_;
};

// Clicks one arrow of an up-down control, in the middle of its half.
void clickArrow(ui::UpDownControl& upDown, ui::UpDownControl::Arrow arrow);

// Types text into the focused widget: key clicks for Latin-1, an input-method commit otherwise.
void typeText(QWidget* widget, const QString& text);

// The bytes of a train data file holding `trains`, block by block as the writer produces them.
QByteArray trainDataFileBytes(const TrainList& trains);

// The code-page-932 bytes of a UTF-8 literal, for building records.
std::string sjis(const char* utf8);

} // namespace zq::test
