/*
 * Builds and runs the overview window: a filter edit above a QTableView whose TrainTableModel
 * reads the document through DocumentRows. Edits and context-menu actions never change rows
 * directly; they go through OverviewCommands, and the window hears the result as a
 * DocumentListener callback that updates the model. A change that can reorder, hide or renumber
 * rows runs inside keepSelection. It records the selected document lines and the current cell
 * beforehand, then selects them again through a mapping from old line to new line. The window
 * registers with the document when built and unregisters when destroyed.
 */
#include "ui/overview/OverviewWindow.h"

#include "res/EditorTemplate.h"
#include "res/UiStrings.h"
#include "session/OverviewTexts.h"
#include "ui/overview/CellDelegate.h"
#include "ui/overview/CellRules.h"

#include <QAction>
#include <QHeaderView>
#include <QItemSelection>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace zq::ui {

namespace {

constexpr char kFilterLabel[] = "絞り込み";
constexpr char kCopyItem[] = "コピーして作成";
constexpr char kExportItem[] = "zqt出力...";
constexpr char kBulkItem[] = "一括変更...";

// Line mapping for changes that reorder or hide rows without renumbering document lines, such as
// sorting and filtering.
std::int32_t sameLine(std::int32_t line) {
    return line;
}

} // namespace

OverviewWindow::OverviewWindow(TrainDocument& document, OverviewCommands& commands,
                               Prompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window), document_(document), commands_(commands), prompts_(prompts),
      rows_(document), model_(rows_) {
    setObjectName(QStringLiteral("overview"));
    auto* label = new QLabel(QString::fromUtf8(kFilterLabel), this);
    filter_ = new QLineEdit(this);
    label->setBuddy(filter_);
    table_ = new QTableView(this);
    table_->setModel(&model_);
    // The delegate is parented to the table, so Qt deletes it with the table.
    table_->setItemDelegate(new CellDelegate(table_));
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // AnyKeyPressed lets typing on a selected cell open its editor with that keystroke.
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    table_->setTabKeyNavigation(false); // Tab leaves the table, as in any other control
    table_->setWordWrap(false);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    table_->setAccessibleName(QString::fromUtf8(res::kTrainListName));
    QHeaderView* header = table_->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    // This only shows the indicator; sortByHeader reads the direction from the model's order, not
    // from the header.
    header->setSortIndicator(0, Qt::AscendingOrder);
    header->setHighlightSections(false);
    // The view's own sorting would also select a column on a click; the header is wired here.
    connect(header, &QHeaderView::sectionClicked, this, &OverviewWindow::sortByHeader);
    // The model hands each commit to editCell; a false result means the value was refused.
    model_.setEditHandler([this](std::int32_t line, OverviewColumn column, const QVariant& value) {
        return editCell(line, column, value);
    });
    connect(filter_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Filtering keeps document lines unchanged, so sameLine suffices. Lines that are filtered
        // out find no row in selectLines and drop out of the selection.
        keepSelection([&] { model_.setFilter(text); }, sameLine);
    });
    connect(table_, &QAbstractItemView::activated, this, &OverviewWindow::showLineOf);

    auto* top = new QHBoxLayout;
    top->addWidget(label);
    top->addWidget(filter_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(table_, 1);
    buildActions();
    resize(760, 480);
    // The title is set before the window listens, so it starts with the document's current title.
    titleChanged(document_.windowTitle());
    // Registration comes last: the callbacks use table_ and model_, which are ready only now.
    document_.addListener(*this);
}

OverviewWindow::~OverviewWindow() {
    document_.removeListener(*this);
}

QAction* OverviewWindow::tableAction(const QString& text, QKeySequence key) {
    auto* action = new QAction(text, table_);
    if (!key.isEmpty()) {
        action->setShortcut(key);
        // Delete and Alt+arrows act only while the table has focus, so Delete typed in the filter
        // edit still edits the text.
        action->setShortcutContext(Qt::WidgetShortcut); // only with the focus in the table
    }
    table_->addAction(action);
    return action;
}

void OverviewWindow::buildActions() {
    delete_ = tableAction(QString::fromUtf8(res::kDeleteItem), QKeySequence(Qt::Key_Delete));
    copy_ = tableAction(QString::fromUtf8(kCopyItem), {});
    export_ = tableAction(QString::fromUtf8(kExportItem), {});
    bulk_ = tableAction(QString::fromUtf8(kBulkItem), {});
    auto* separator = new QAction(table_);
    separator->setSeparator(true);
    table_->addAction(separator);
    moveUp_ = tableAction(QString::fromUtf8(res::kMoveUpItem), QKeySequence(Qt::ALT | Qt::Key_Up));
    moveDown_ =
        tableAction(QString::fromUtf8(res::kMoveDownItem), QKeySequence(Qt::ALT | Qt::Key_Down));
    // Right-clicking shows the table's own actions, separator included, in the order they were
    // added.
    table_->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(delete_, &QAction::triggered, this,
            [this] { commands_.deleteTrains(selectedLines()); });
    connect(copy_, &QAction::triggered, this, [this] { commands_.copyTrains(selectedLines()); });
    connect(export_, &QAction::triggered, this,
            [this] { commands_.exportTrains(selectedLines()); });
    connect(bulk_, &QAction::triggered, this, &OverviewWindow::bulkChange);
    connect(moveUp_, &QAction::triggered, this, [this] { moveSelected(-1); });
    connect(moveDown_, &QAction::triggered, this, [this] { moveSelected(+1); });
}

std::vector<std::int32_t> OverviewWindow::selectedLines() const {
    std::vector<std::int32_t> lines;
    // Every row of every selection range is mapped to its document line. The lines are then sorted
    // and de-duplicated, so each line appears once.
    for (const QItemSelectionRange& range : table_->selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            lines.push_back(model_.lineAt(row));
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

void OverviewWindow::selectLines(const std::vector<std::int32_t>& lines, std::int32_t currentLine,
                                 int column) {
    std::vector<int> rows;
    for (std::int32_t line : lines)
        if (const int row = model_.rowOf(line); row >= 0)
            rows.push_back(row);
    std::sort(rows.begin(), rows.end());
    QItemSelection selection;
    const int lastColumn = kOverviewColumnCount - 1;
    // Consecutive rows are merged into one range spanning all columns. Example: rows 3, 4, 5 and 8
    // become the ranges 3–5 and 8–8.
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
            ++j;
        selection.select(model_.index(rows[i], 0), model_.index(rows[j], lastColumn));
        i = j + 1;
    }
    QItemSelectionModel* model = table_->selectionModel();
    // A column of -1 keeps the current column, clamped to 0 when there is no current cell.
    const int shownColumn = column >= 0 ? column : std::max(table_->currentIndex().column(), 0);
    if (const int row = model_.rowOf(currentLine); row >= 0)
        model->setCurrentIndex(model_.index(row, shownColumn), QItemSelectionModel::NoUpdate);
    model->select(selection, QItemSelectionModel::ClearAndSelect);
}

void OverviewWindow::keepSelection(const std::function<void()>& change,
                                   const std::function<std::int32_t(std::int32_t)>& mapLine) {
    const std::vector<std::int32_t> before = selectedLines();
    const QModelIndex current = table_->currentIndex();
    const std::int32_t currentLine = current.isValid() ? model_.lineAt(current.row()) : -1;
    const int column = current.column(); // the reset below forgets it
    change();
    std::vector<std::int32_t> after;
    for (std::int32_t line : before)
        if (const std::int32_t mapped = mapLine(line); mapped >= 0)
            after.push_back(mapped);
    // The current line is mapped with the same function as the selected ones.
    selectLines(after, currentLine >= 0 ? mapLine(currentLine) : -1, column);
}

void OverviewWindow::sortByHeader(int column) {
    const TrainOrder& order = model_.order();
    // The order becomes descending only when the clicked column is already sorted ascending.
    // Example: clicking column 3 three times sorts ascending, then descending, then ascending
    // again.
    const bool descending = int(order.sortColumn()) == column && !order.descending();
    const Qt::SortOrder sortOrder = descending ? Qt::DescendingOrder : Qt::AscendingOrder;
    table_->horizontalHeader()->setSortIndicator(column, sortOrder);
    keepSelection([&] { model_.sort(column, sortOrder); }, sameLine);
}

void OverviewWindow::refuse(const QString& message) {
    // After the editor has closed: a message box inside the commit would run its own event
    // loop while the view still holds the editor.
    QTimer::singleShot(0, this, [this, message] { prompts_.showMessage(message); });
}

bool OverviewWindow::editCell(std::int32_t line, OverviewColumn column, const QVariant& value) {
    auto change = cellChange(column, value);
    if (const auto* message = std::get_if<QString>(&change)) {
        refuse(*message);
        return false;
    }
    const CellChange& cell = std::get<CellChange>(change);
    // Returning true only means the change was handed on; the row shows the new value once the
    // document reports the change.
    commands_.changeTrains({line}, cell.key, cell.store);
    return true;
}

void OverviewWindow::bulkChange() {
    const std::vector<std::int32_t> lines = selectedLines();
    if (lines.empty())
        return;
    QStringList captions;
    // Column 0 is left out of the choices, so choice 0 stands for column 1; the offset is undone
    // below.
    for (int c = 1; c < kOverviewColumnCount; ++c)
        captions << TrainTableModel::caption(OverviewColumn(c));
    // Proposes the current column, or the first choice when the current cell is in column 0 or
    // there is none.
    const int proposed = std::max(table_->currentIndex().column() - 1, 0);
    const auto chosen =
        prompts_.askChoice(texts::overview::bulkCaption(),
                           texts::overview::bulkColumnLabel(int(lines.size())), captions, proposed);
    // A cancelled prompt, or an answer outside the captions, changes nothing.
    if (!chosen || *chosen < 0 || *chosen >= captions.size())
        return;
    const auto column = OverviewColumn(*chosen + 1);
    // The first selected train supplies the value proposed in the prompt.
    const TrainRecord& first = rows_.train(lines.front());
    const QString label = texts::overview::bulkValueLabel(captions[*chosen]);
    QVariant value;
    if (column == OverviewColumn::Type || column == OverviewColumn::Company) {
        QStringList entries;
        const auto add = [&](const auto& list) {
            for (const char* entry : list)
                entries << QString::fromUtf8(entry);
        };
        if (column == OverviewColumn::Type)
            add(res::kTrainTypeEntries);
        else
            add(res::kCompanyEntries);
        const auto entry = prompts_.askChoice(texts::overview::bulkCaption(), label, entries,
                                              *columnField(first, column));
        if (!entry)
            return;
        value = *entry;
    } else {
        const auto text = prompts_.askText(texts::overview::bulkCaption(), label,
                                           TrainTableModel::cellText(first, lines.front(), column));
        if (!text)
            return;
        value = *text;
    }
    auto change = cellChange(column, value);
    if (const auto* message = std::get_if<QString>(&change)) {
        // No cell editor is open here, so the message is shown at once rather than deferred
        // through refuse.
        prompts_.showMessage(*message);
        return;
    }
    const CellChange& cell = std::get<CellChange>(change);
    commands_.changeTrains(lines, cell.key, cell.store);
}

// Moving is by line: only while the rows stand in line order (either way round), so that the
// rows move as the keys say.
void OverviewWindow::moveSelected(int visualDelta) {
    const TrainOrder& order = model_.order();
    // Outside a sort by Number the keys do nothing.
    if (order.sortColumn() != OverviewColumn::Number)
        return;
    // A descending view reverses the delta. Example: Alt+Up (-1) sends +1, moving the train to a
    // higher line, which in that view shows one row higher.
    commands_.moveTrains(selectedLines(), order.descending() ? -visualDelta : visualDelta);
}

void OverviewWindow::showLineOf(const QModelIndex& index) {
    // Activating a row makes its line the document's selected train.
    if (index.isValid())
        document_.select(model_.lineAt(index.row()));
}

void OverviewWindow::documentReset() {
    // A full reload does not keep the selection.
    model_.reload();
}

void OverviewWindow::fieldChanged(std::int32_t line, FieldKey) {
    model_.trainChanged(line);
}

void OverviewWindow::linesInserted(std::int32_t first, std::int32_t count) {
    keepSelection([&] { model_.linesInserted(first, count); },
                  [=](std::int32_t line) { return line >= first ? line + count : line; });
}

void OverviewWindow::linesRemoved(std::int32_t first, std::int32_t count) {
    keepSelection([&] { model_.linesRemoved(first, count); },
                  [=](std::int32_t line) {
                      if (line >= first + count)
                          return line - count;
                      return line >= first ? -1 : line;
                  });
}

void OverviewWindow::lineMoved(std::int32_t from, std::int32_t to) {
    keepSelection([&] { model_.lineMoved(from, to); },
                  [=](std::int32_t line) {
                      if (line == from)
                          return to;
                      if (from < to && line > from && line <= to)
                          return line - 1;
                      if (to < from && line >= to && line < from)
                          return line + 1;
                      return line;
                  });
}

// The main window's train: chosen here too, unless it is among the chosen rows already.
void OverviewWindow::currentChanged(std::int32_t selectedLine) {
    const int row = model_.rowOf(selectedLine);
    // A line hidden by the filter has no row, so the overview is left as it is.
    if (row < 0)
        return;
    QItemSelectionModel* model = table_->selectionModel();
    // A multi-row selection that already includes the main window's train is left intact.
    if (model->isRowSelected(row, {}))
        return;
    const QModelIndex index = model_.index(row, std::max(table_->currentIndex().column(), 0));
    // Otherwise the selection becomes that single row, keeping the current column, and the table
    // scrolls to it.
    model->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    table_->scrollTo(index);
}

void OverviewWindow::titleChanged(const QString& title) {
    setWindowTitle(texts::overview::windowTitle(title));
}

} // namespace zq::ui
