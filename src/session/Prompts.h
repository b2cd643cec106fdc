#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace zq {

enum class Answer { Yes, No, Cancel };

struct FileDialogRequest {
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    QString filter;           // "description|pattern||", as the dialogs list it
    QString defaultExtension; // added when the user types a name without one
    QString initialName;      // a full path, a bare name, or empty
    bool fileMustExist = false;
    bool overwritePrompt = false;
};

struct ChosenFile {
    QString path;     // full path
    QString fileName; // name with extension, without folder
};

// The one seam for everything modal. The window answers with real dialogs, tests by script.
class Prompts {
  public:
    virtual ~Prompts() = default;
    // The Yes/No/Cancel question box (question icon, Yes as default).
    virtual Answer askYesNoCancel(const QString& caption, const QString& text) = 0;
    // The application's message box: warning icon, OK, the application's name as caption.
    virtual void showMessage(const QString& text) = 0;
    // An open or save dialog; none when cancelled.
    virtual std::optional<ChosenFile> chooseFile(const FileDialogRequest& request) = 0;

    // A Yes/No question (question icon, Yes as default). By default the Yes/No/Cancel box,
    // Cancel counting as No.
    virtual Answer askYesNo(const QString& caption, const QString& text) {
        return askYesNoCancel(caption, text) == Answer::Yes ? Answer::Yes : Answer::No;
    }
    // A Yes/No question with No as default, for a Yes that can lose data. By default askYesNo.
    virtual Answer askYesNoDefaultNo(const QString& caption, const QString& text) {
        return askYesNo(caption, text);
    }
    // An open dialog in which several existing files can be chosen, in the order chosen; none
    // when cancelled. By default the one-file dialog.
    virtual std::vector<ChosenFile> chooseFiles(const FileDialogRequest& request) {
        std::vector<ChosenFile> files;
        if (auto file = chooseFile(request))
            files.push_back(std::move(*file));
        return files;
    }
    // One line of text, proposing `initial`; none when cancelled.
    virtual std::optional<QString> askText(const QString& caption, const QString& label,
                                           const QString& initial) {
        (void)caption;
        (void)label;
        (void)initial;
        return std::nullopt;
    }
    // A folder dialog, starting in `initial` (empty: the working folder); none when cancelled.
    virtual std::optional<QString> chooseFolder(const QString& caption, const QString& initial) {
        (void)caption;
        (void)initial;
        return std::nullopt;
    }
    // One of `items` from a drop-down list, proposing `current`; its index, none when
    // cancelled.
    virtual std::optional<int> askChoice(const QString& caption, const QString& label,
                                         const QStringList& items, int current) {
        (void)caption;
        (void)label;
        (void)items;
        (void)current;
        return std::nullopt;
    }
};

} // namespace zq
