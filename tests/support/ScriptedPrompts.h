#pragma once

// ScriptedPrompts: the test answer to the Prompts seam. Script the prompts a test expects, in
// order, then run the code; every prompt that comes is recorded, expected or not.
//
//   zq::test::ScriptedPrompts prompts;
//   prompts.expectQuestion(zq::Answer::Yes);       // the Yes/No/Cancel box, answered Yes
//   prompts.expectSaveFile("/tmp/x/TrainData.dat");  // a save dialog, confirmed with that path
//   prompts.expectOpenFile(std::nullopt);           // an open dialog, cancelled
//   prompts.expectMessage();                        // the application's message box
//   prompts.expectMessage(QStringLiteral("ファイルオープンエラー")); // ... with that text
//   session.loadCommand();
//   EXPECT_TRUE(prompts.allConsumed());
//   ASSERT_EQ(prompts.log().size(), 3u);
//   EXPECT_EQ(prompts.log()[1].request.initialName, QString());
//
// expectQuestion and expectMessage take an optional expected text, checked when given. A
// confirmed file dialog answers the path and its file-name part (QFileInfo::fileName).
// The expect* calls return the object, so they chain.
//
// A prompt of another kind than the next scripted one, or one that comes after the script is
// used up, is a GoogleTest failure naming the prompt (kind, caption, text, dialog settings);
// it is answered safely (Cancel, OK, a cancelled dialog) and the script does not advance.
// Scripted answers left over when the object is destroyed are a failure as well, unless
// checkLeftoversOnDestruction(false) was called; allConsumed() and pending() ask earlier.
//
// log() holds one PromptRecord per prompt in order: kind, caption and text (questions and
// messages), the dialog request (file dialogs: filter, default extension, initial name,
// fileMustExist, overwritePrompt), whether it was expected, and the answer given.
// describe() prints one record; PrintTo lets GoogleTest show records in failures.

#include "session/Prompts.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <ostream>
#include <vector>

namespace zq::test {

enum class PromptKind { Question, Message, OpenFile, SaveFile, OpenFiles, Text, Folder, Choice };

struct PromptRecord {
    PromptKind kind = PromptKind::Message;
    QString caption;                // the question box's caption (empty for the others)
    QString text;                   // question or message text
    FileDialogRequest request;      // file dialogs only
    bool expected = true;           // false when the prompt did not match the script
    Answer answer = Answer::Cancel; // questions only
    std::optional<QString> chosen;  // file dialogs: the path answered, none when cancelled;
                                    // text questions: the text answered
    QString initial;                // text questions: the text proposed; folders: the start
    QStringList items;              // choices: the entries offered
    std::optional<int> choice;      // choices: the index answered, none when cancelled
    int current = -1;               // choices: the entry proposed

    QString describe() const;
};

void PrintTo(const PromptRecord& record, std::ostream* os);
const char* kindName(PromptKind kind);

class ScriptedPrompts : public Prompts {
  public:
    ScriptedPrompts() = default;
    ~ScriptedPrompts() override;
    ScriptedPrompts(const ScriptedPrompts&) = delete;
    ScriptedPrompts& operator=(const ScriptedPrompts&) = delete;

    ScriptedPrompts& expectQuestion(Answer answer, std::optional<QString> text = std::nullopt);
    ScriptedPrompts& expectMessage(std::optional<QString> text = std::nullopt);
    // A confirmed dialog with that path, or none for a cancelled one.
    ScriptedPrompts& expectOpenFile(std::optional<QString> path);
    ScriptedPrompts& expectSaveFile(std::optional<QString> path);
    // The several-files open dialog, confirmed with those paths (none: cancelled).
    ScriptedPrompts& expectOpenFiles(std::vector<QString> paths);
    // The one-line text question, answered with `text` (none: cancelled).
    ScriptedPrompts& expectText(std::optional<QString> text);
    // The folder dialog, confirmed with `path` (none: cancelled).
    ScriptedPrompts& expectFolder(std::optional<QString> path);
    // The drop-down question, answered with entry `index` (none: cancelled).
    ScriptedPrompts& expectChoice(std::optional<int> index);

    const std::vector<PromptRecord>& log() const { return log_; }
    // The records of one kind, in order.
    std::vector<PromptRecord> log(PromptKind kind) const;
    void clearLog() { log_.clear(); }
    bool allConsumed() const { return script_.empty(); }
    std::size_t pending() const { return script_.size(); }
    void checkLeftoversOnDestruction(bool check) { checkLeftovers_ = check; }

    Answer askYesNoCancel(const QString& caption, const QString& text) override;
    void showMessage(const QString& text) override;
    std::optional<ChosenFile> chooseFile(const FileDialogRequest& request) override;
    std::vector<ChosenFile> chooseFiles(const FileDialogRequest& request) override;
    std::optional<QString> askText(const QString& caption, const QString& label,
                                   const QString& initial) override;
    std::optional<QString> chooseFolder(const QString& caption, const QString& initial) override;
    std::optional<int> askChoice(const QString& caption, const QString& label,
                                 const QStringList& items, int current) override;

  private:
    struct Step {
        PromptKind kind;
        Answer answer = Answer::Cancel;
        std::optional<QString> text; // expected text, checked when set
        std::optional<QString> path;
        std::vector<QString> paths = {};
        std::optional<int> choice = std::nullopt;
    };
    // Takes the next step if it is of `record`'s kind; otherwise reports the prompt.
    std::optional<Step> take(PromptRecord& record);

    std::deque<Step> script_;
    std::vector<PromptRecord> log_;
    bool checkLeftovers_ = true;
};

} // namespace zq::test
