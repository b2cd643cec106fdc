#include "ui/DialogPrompts.h"

#include "save/FileName.h"
#include "ui/SessionSettings.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <algorithm>

namespace zq::ui {

namespace {

// Qt's dialog lists a name that is not UTF-8 with U+FFFD for its bytes: the chosen name is
// matched back to the file it stands for. Two files that look alike cannot be told apart there,
// so the choice is refused rather than guessed.
std::optional<QString> chosenName(const QString& selected, DialogPrompts& prompts) {
    QString ambiguous;
    const QString path = matchLossyFileName(QFileInfo(selected).absoluteFilePath(), ambiguous);
    if (!ambiguous.isEmpty()) {
        prompts.showMessage(QStringLiteral("同じ名前に見えるファイルが複数あるため、"
                                           "どれを選んだのか分かりません。\n%1")
                                .arg(ambiguous));
        return std::nullopt;
    }
    return path;
}

// Qt's dialog for existing files refuses a name it lists with U+FFFD as missing: such a choice
// is taken here and checked once matched back to its bytes.
class ByteNameDialog : public QFileDialog {
  public:
    using QFileDialog::QFileDialog;
    void accept() override {
        const QStringList files = selectedFiles();
        const bool existing = fileMode() == ExistingFile || fileMode() == ExistingFiles;
        if (existing && std::any_of(files.begin(), files.end(), [](const QString& f) {
                return f.contains(QChar::ReplacementCharacter);
            }))
            QDialog::accept();
        else
            QFileDialog::accept();
    }
};

QString notFound(const QString& name) {
    return QStringLiteral("「%1」が見つかりません。ファイル名を確かめてください。")
        .arg(readableFileName(name));
}

// The dialog shows names as Qt lists them.
QString shownName(const QString& name) {
    return lossyFileName(name);
}

} // namespace

Answer DialogPrompts::askYesNoCancel(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Question, caption, text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, owner_);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

void DialogPrompts::showMessage(const QString& text) {
    // The caption is the application's name, which follows the executable's name.
    QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), text,
                    QMessageBox::Ok, owner_);
    box.exec();
}

QStringList DialogPrompts::nameFilters(const QString& filter) {
    QStringList parts = filter.split(QLatin1Char('|'));
    while (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    QStringList result;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString& description = parts[i];
        // Qt reads the patterns from the last parentheses of the entry.
        result << (description.endsWith(QLatin1Char(')')) &&
                           description.contains(QLatin1Char('(') + patterns + QLatin1Char(')'))
                       ? description
                       : description + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return result;
}

std::optional<ChosenFile> DialogPrompts::chooseFile(const FileDialogRequest& request) {
    session_settings::useTemporaryFolder(); // the dialog reads and writes its history there
    ByteNameDialog dialog(owner_);
    const bool open = request.kind == FileDialogRequest::Kind::Open;
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open && request.fileMustExist ? QFileDialog::ExistingFile
                                                     : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    dialog.setNameFilters(nameFilters(request.filter));
    dialog.setDefaultSuffix(request.defaultExtension);
    if (!request.initialName.isEmpty()) {
        const QFileInfo initial(shownName(request.initialName));
        if (request.initialName.contains(QLatin1Char('/')))
            dialog.setDirectory(initial.absolutePath());
        dialog.selectFile(initial.fileName());
    }
    for (;;) { // a name refused here opens the dialog again, as Qt's own refusals leave it open
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        const QString selected = QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
        const std::optional<QString> path = chosenName(selected, *this);
        if (!path)
            continue;
        if (request.fileMustExist && !fileNameExists(*path)) {
            showMessage(notFound(*path));
            continue;
        }
        // Qt asked already about a name it saw as it is; not about one it listed with U+FFFD.
        if (request.overwritePrompt && *path != selected && fileNameExists(*path) &&
            askYesNoDefaultNo(dialog.windowTitle(),
                              QStringLiteral("「%1」は既にあります。置き換えますか？")
                                  .arg(readableFileName(*path))) != Answer::Yes)
            continue;
        return ChosenFile{*path, QFileInfo(*path).fileName()};
    }
}

Answer DialogPrompts::askYesNo(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                    owner_);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

Answer DialogPrompts::askYesNoDefaultNo(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                    owner_);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

std::vector<ChosenFile> DialogPrompts::chooseFiles(const FileDialogRequest& request) {
    session_settings::useTemporaryFolder();
    ByteNameDialog dialog(owner_);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters(nameFilters(request.filter));
    for (;;) { // a name refused here opens the dialog again
        if (dialog.exec() != QDialog::Accepted)
            return {};
        std::vector<ChosenFile> files;
        for (const QString& selected : dialog.selectedFiles()) {
            const std::optional<QString> path = chosenName(selected, *this);
            if (!path)
                break;
            if (!fileNameExists(*path)) {
                showMessage(notFound(*path));
                break;
            }
            files.push_back({*path, QFileInfo(*path).fileName()});
        }
        if (files.size() == std::size_t(dialog.selectedFiles().size()))
            return files;
    }
}

std::optional<QString> DialogPrompts::askText(const QString& caption, const QString& label,
                                              const QString& initial) {
    QInputDialog dialog(owner_);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(label);
    dialog.setTextValue(initial);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> DialogPrompts::chooseFolder(const QString& caption, const QString& initial) {
    session_settings::useTemporaryFolder();
    QFileDialog dialog(owner_, caption, shownName(initial));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return chosenName(dialog.selectedFiles().constFirst(), *this);
}

std::optional<int> DialogPrompts::askChoice(const QString& caption, const QString& label,
                                            const QStringList& items, int current) {
    QInputDialog dialog(owner_);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(label);
    dialog.setComboBoxItems(items);
    dialog.setComboBoxEditable(false);
    if (current >= 0 && current < items.size())
        dialog.setTextValue(items[current]);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const int index = int(items.indexOf(dialog.textValue()));
    return index >= 0 ? std::optional(index) : std::nullopt;
}

} // namespace zq::ui
