#pragma once

#include <QString>
#include <optional>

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
};

} // namespace zq
