#pragma once

#include "session/DocumentListener.h"
#include "session/OverviewCommands.h"
#include "session/TrainDocument.h"
#include "ui/overview/DocumentRows.h"
#include "ui/overview/TrainTableModel.h"

#include <QWidget>
#include <functional>
#include <vector>

class QAction;
class QLineEdit;
class QTableView;

namespace zq::ui {

// The overview of trains: a second, non-modal window over the same document as the main
// window, one row per train, sortable by any column and filtered by a part of a name. It is a
// view of the document (it hears every change and shows it at once) and changes it only
// through the document's steps, so everything done here is undone as in the main window.
// Several rows can be chosen; their lines are followed across every change of the list.
class OverviewWindow : public QWidget, private DocumentListener {
    Q_OBJECT
  public:
    OverviewWindow(TrainDocument& document, OverviewCommands& commands, Prompts& prompts,
                   QWidget* parent);
    ~OverviewWindow() override;

    QTableView* table() const { return table_; }
    QLineEdit* filterEdit() const { return filter_; }
    TrainTableModel& model() { return model_; }
    // The lines of the chosen rows, ascending.
    std::vector<std::int32_t> selectedLines() const;
    // `column`: that of the current cell (-1: as it is now).
    void selectLines(const std::vector<std::int32_t>& lines, std::int32_t currentLine,
                     int column = -1);

    QAction* deleteAction() const { return delete_; }
    QAction* copyAction() const { return copy_; }
    QAction* exportAction() const { return export_; }
    QAction* bulkAction() const { return bulk_; }
    QAction* moveUpAction() const { return moveUp_; }
    QAction* moveDownAction() const { return moveDown_; }

  private:
    // DocumentListener.
    void documentReset() override;
    void fieldChanged(std::int32_t line, FieldKey key) override;
    void linesInserted(std::int32_t first, std::int32_t count) override;
    void linesRemoved(std::int32_t first, std::int32_t count) override;
    void lineMoved(std::int32_t from, std::int32_t to) override;
    void currentChanged(std::int32_t selectedLine) override;
    void titleChanged(const QString& title) override;

    void buildActions();
    QAction* tableAction(const QString& text, QKeySequence key);
    // Runs a change of the rows, keeping the chosen lines chosen: `mapLine` tells where a line
    // of before the change stands after it (-1: gone).
    void keepSelection(const std::function<void()>& change,
                       const std::function<std::int32_t(std::int32_t)>& mapLine);
    void sortByHeader(int column);
    bool editCell(std::int32_t line, OverviewColumn column, const QVariant& value);
    void bulkChange();
    void moveSelected(int visualDelta);
    void showLineOf(const QModelIndex& index);
    void refuse(const QString& message);

    TrainDocument& document_;
    OverviewCommands& commands_;
    Prompts& prompts_;
    DocumentRows rows_;
    TrainTableModel model_;
    QLineEdit* filter_ = nullptr;
    QTableView* table_ = nullptr;
    QAction* delete_ = nullptr;
    QAction* copy_ = nullptr;
    QAction* export_ = nullptr;
    QAction* bulk_ = nullptr;
    QAction* moveUp_ = nullptr;
    QAction* moveDown_ = nullptr;
};

} // namespace zq::ui
