/*
 * Answers the application's prompts from a script of expected steps and logs every prompt it sees.
 * Each ask method fills a PromptRecord and passes it to take(), which pops the next step only when
 * its kind matches. The method then copies the step's answer into the record and appends the
 * record to the log. A mismatch, or a prompt after the script is used up, is a test failure; the
 * record keeps its cancelling default, so the code under test takes its cancel path. Steps that
 * were never asked for are reported when the object is destroyed.
 */
#include "ScriptedPrompts.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace zq::test {

// Used in failure text. A value outside the enum prints as "?".
const char* kindName(PromptKind kind) {
    switch (kind) {
    case PromptKind::Question:
        return "question";
    case PromptKind::Message:
        return "message";
    case PromptKind::OpenFile:
        return "open dialog";
    case PromptKind::SaveFile:
        return "save dialog";
    case PromptKind::OpenFiles:
        return "several-files open dialog";
    case PromptKind::Text:
        return "text question";
    case PromptKind::Folder:
        return "folder dialog";
    case PromptKind::Choice:
        return "drop-down question";
    }
    return "?";
}

QString PromptRecord::describe() const {
    QString s = QString::fromLatin1(kindName(kind));
    // Box-style prompts print their caption and text; the file dialogs print their request
    // settings instead.
    if (kind == PromptKind::Question || kind == PromptKind::Message || kind == PromptKind::Text ||
        kind == PromptKind::Folder || kind == PromptKind::Choice)
        return s + QStringLiteral(" [caption \"%1\", text \"%2\"]").arg(caption, text);
    return s + QStringLiteral(" [filter \"%1\", extension \"%2\", initial name \"%3\", "
                              "fileMustExist %4, overwritePrompt %5]")
                   .arg(request.filter, request.defaultExtension, request.initialName)
                   .arg(request.fileMustExist)
                   .arg(request.overwritePrompt);
}

// GoogleTest finds this by argument-dependent lookup and uses it to print records in assertion
// failures.
void PrintTo(const PromptRecord& record, std::ostream* os) {
    *os << record.describe().toStdString();
}

ScriptedPrompts::~ScriptedPrompts() {
    if (!checkLeftovers_)
        return;
    // Each remaining step is reported as its own failure, so three leftovers give three reports.
    for (const Step& step : script_)
        ADD_FAILURE() << "scripted " << kindName(step.kind) << " was never asked for";
}

ScriptedPrompts& ScriptedPrompts::expectQuestion(Answer answer, std::optional<QString> text) {
    script_.push_back({PromptKind::Question, answer, std::move(text), std::nullopt});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::expectMessage(std::optional<QString> text) {
    // A message has no answer; Cancel only fills the field.
    script_.push_back({PromptKind::Message, Answer::Cancel, std::move(text), std::nullopt});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::expectOpenFile(std::optional<QString> path) {
    script_.push_back({PromptKind::OpenFile, Answer::Cancel, std::nullopt, std::move(path)});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::expectSaveFile(std::optional<QString> path) {
    script_.push_back({PromptKind::SaveFile, Answer::Cancel, std::nullopt, std::move(path)});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::expectOpenFiles(std::vector<QString> paths) {
    script_.push_back(
        {PromptKind::OpenFiles, Answer::Cancel, std::nullopt, std::nullopt, std::move(paths)});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::expectText(std::optional<QString> text) {
    // The text answer travels in the step's path field, which askText returns.
    script_.push_back({PromptKind::Text, Answer::Cancel, std::nullopt, std::move(text)});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::expectFolder(std::optional<QString> path) {
    script_.push_back({PromptKind::Folder, Answer::Cancel, std::nullopt, std::move(path)});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::expectChoice(std::optional<int> index) {
    // The index goes in the sixth field, and the empty brace fills the paths list before it.
    script_.push_back({PromptKind::Choice, Answer::Cancel, std::nullopt, std::nullopt, {}, index});
    return *this;
}

std::vector<PromptRecord> ScriptedPrompts::log(PromptKind kind) const {
    std::vector<PromptRecord> out;
    // Returns copies, so the result stays valid after clearLog.
    for (const PromptRecord& r : log_)
        if (r.kind == kind)
            out.push_back(r);
    return out;
}

std::optional<ScriptedPrompts::Step> ScriptedPrompts::take(PromptRecord& record) {
    // On a mismatch the step stays at the front, so a later prompt of the right kind can still
    // take it.
    if (script_.empty() || script_.front().kind != record.kind) {
        record.expected = false;
        ADD_FAILURE() << "unexpected " << record.describe().toStdString() << "; the script "
                      << (script_.empty()
                              ? std::string("was used up")
                              : std::string("expected a ") + kindName(script_.front().kind));
        return std::nullopt;
    }
    Step step = script_.front();
    script_.pop_front();
    // A wrong text is reported but the step is still used, so the rest of the script stays aligned
    // with the prompts.
    if (step.text && *step.text != record.text)
        ADD_FAILURE() << kindName(record.kind) << " text \"" << record.text.toStdString()
                      << "\", the script expected \"" << step.text->toStdString() << "\"";
    return step;
}

Answer ScriptedPrompts::askYesNoCancel(const QString& caption, const QString& text) {
    PromptRecord record;
    record.kind = PromptKind::Question;
    record.caption = caption;
    record.text = text;
    // Without a step, the record keeps Answer::Cancel, and that is what the caller gets.
    if (const auto step = take(record))
        record.answer = step->answer;
    log_.push_back(record);
    return record.answer;
}

void ScriptedPrompts::showMessage(const QString& text) {
    PromptRecord record;
    record.kind = PromptKind::Message;
    record.text = text;
    // The step, if there is one, only checks the text; the record is logged either way.
    take(record);
    log_.push_back(record);
}

std::optional<ChosenFile> ScriptedPrompts::chooseFile(const FileDialogRequest& request) {
    PromptRecord record;
    // Any request that is not Open is logged as a save dialog.
    record.kind =
        request.kind == FileDialogRequest::Kind::Open ? PromptKind::OpenFile : PromptKind::SaveFile;
    record.request = request;
    if (const auto step = take(record))
        record.chosen = step->path;
    log_.push_back(record);
    // A cancelled, unexpected or unscripted dialog returns no file.
    if (!record.chosen)
        return std::nullopt;
    // The name is the last path component: /tmp/x/TrainData.dat gives TrainData.dat.
    return ChosenFile{*record.chosen, QFileInfo(*record.chosen).fileName()};
}

} // namespace zq::test

namespace zq::test {

std::vector<ChosenFile> ScriptedPrompts::chooseFiles(const FileDialogRequest& request) {
    PromptRecord record;
    record.kind = PromptKind::OpenFiles;
    record.request = request;
    std::vector<ChosenFile> files;
    // A mismatch, or a step with no paths, gives an empty list. The chosen paths are not kept in
    // the record.
    if (const auto step = take(record))
        for (const QString& path : step->paths)
            files.push_back({path, QFileInfo(path).fileName()});
    log_.push_back(record);
    return files;
}

std::optional<QString> ScriptedPrompts::askText(const QString& caption, const QString& label,
                                                const QString& initial) {
    PromptRecord record;
    record.kind = PromptKind::Text;
    record.caption = caption;
    // The label goes into text, so the step's expected text, when set, is compared with it.
    record.text = label;
    record.initial = initial;
    if (const auto step = take(record))
        record.chosen = step->path;
    log_.push_back(record);
    return record.chosen;
}

std::optional<QString> ScriptedPrompts::chooseFolder(const QString& caption,
                                                     const QString& initial) {
    PromptRecord record;
    record.kind = PromptKind::Folder;
    record.caption = caption;
    // The text stays empty here, so describe() shows an empty text for folder prompts.
    record.initial = initial;
    if (const auto step = take(record))
        record.chosen = step->path;
    log_.push_back(record);
    return record.chosen;
}

std::optional<int> ScriptedPrompts::askChoice(const QString& caption, const QString& label,
                                              const QStringList& items, int current) {
    PromptRecord record;
    record.kind = PromptKind::Choice;
    record.caption = caption;
    record.text = label;
    record.items = items;
    // current is only logged; the answer comes from the script.
    record.current = current;
    if (const auto step = take(record))
        record.choice = step->choice;
    log_.push_back(record);
    return record.choice;
}

} // namespace zq::test
