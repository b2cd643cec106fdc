#pragma once

#include "session/Prompts.h"

class QWidget;

namespace zq::ui {

// The real answer to the Prompts seam: Qt's message boxes and file dialogs, owned by the
// editor window. The only place in the program that uses QMessageBox and QFileDialog.
class DialogPrompts : public Prompts {
  public:
    explicit DialogPrompts(QWidget* owner) : owner_(owner) {}

    Answer askYesNoCancel(const QString& caption, const QString& text) override;
    void showMessage(const QString& text) override;
    std::optional<ChosenFile> chooseFile(const FileDialogRequest& request) override;
    Answer askYesNo(const QString& caption, const QString& text) override;
    Answer askYesNoDefaultNo(const QString& caption, const QString& text) override;
    std::vector<ChosenFile> chooseFiles(const FileDialogRequest& request) override;
    std::optional<QString> askText(const QString& caption, const QString& label,
                                   const QString& initial) override;
    std::optional<QString> chooseFolder(const QString& caption, const QString& initial) override;
    std::optional<int> askChoice(const QString& caption, const QString& label,
                                 const QStringList& items, int current) override;

    // "description|pattern|...||" as Qt name filters ("description (pattern)").
    static QStringList nameFilters(const QString& filter);

  private:
    QWidget* owner_;
};

} // namespace zq::ui
