/*
 * Reads trains back from the CSV that dump writes. CsvRecords splits the stream into records of
 * cells, and headerFault checks the first record against the column names taken from a default
 * record. RowTree turns each later row into a JSON tree keyed by the field names, and
 * addTrainFromTree adds it to the list. RowTree takes cells in column order as visitTrainFields
 * walks the fields, so the header check is what ties each cell to its field. Faults are gathered
 * in `errors`, and any fault at all means no list is returned.
 */
#include "cli/TrainCsvReader.h"

#include "cli/FieldText.h"
#include "cli/JsonTree.h"
#include "cli/TrainFields.h"
#include "cli/TrainJson.h"
#include "cli/TrainLeaves.h"

#include <string>
#include <vector>

namespace zq::cli {

namespace {

// Splits RFC 4180 records, taking LF as well as CR LF as a line end.
class CsvRecords {
  public:
    explicit CsvRecords(std::FILE* in) : in_(in) {}

    // The next record's cells; false at the end or on a fault (`fault` set).
    bool next(std::vector<std::string>& cells, QString& fault) {
        // Reading EOF before any character ends the input, so a final line break leaves no empty
        // record behind.
        cells.clear();
        int c = getc_unlocked(in_);
        if (c == EOF)
            return false;
        // line_ counts where each record starts, and readQuoted adds the line breaks inside quoted
        // cells.
        ++line_;
        std::string cell;
        bool quoted = false;
        for (;;) {
            // A quote opens a quoted cell only as the cell's first character. After the closing
            // quote, `quoted` stays set, so anything but a comma or a line end is refused below.
            if (c == '"' && cell.empty() && !quoted) {
                quoted = true;
                c = readQuoted(cell, fault);
                if (!fault.isEmpty())
                    return false;
            } else if (c == ',' || c == '\n' || c == EOF) {
                // A last record with no line break, ended by EOF, is kept. An empty line gives one
                // empty cell.
                cells.push_back(std::move(cell));
                cell.clear();
                quoted = false;
                if (c != ',')
                    return true;
                c = getc_unlocked(in_);
            } else if (c == '\r') {
                // A CR is taken only before LF or EOF; the loop then meets that character in the
                // branch above.
                c = getc_unlocked(in_);
                if (c != '\n' && c != EOF) {
                    // cells.size() + 1 is the 1-based number of the cell being read.
                    fault = QStringLiteral("line %1, cell %2: a line break inside a cell must be "
                                           "quoted")
                                .arg(line_)
                                .arg(cells.size() + 1);
                    return false;
                }
            } else if (quoted || c == '"') {
                fault = QStringLiteral("line %1, cell %2: a quote inside a cell must be quoted as "
                                       "\"\" in a quoted cell")
                            .arg(line_)
                            .arg(cells.size() + 1);
                return false;
            } else {
                cell += char(c);
                c = getc_unlocked(in_);
            }
        }
    }

    qint64 line() const { return line_; }

  private:
    // Reads a quoted cell after its opening quote; returns the character after its closing one.
    int readQuoted(std::string& cell, QString& fault) {
        // The start line is kept so that an unclosed cell is reported where it opened, not at the
        // end of the input.
        const qint64 start = line_;
        for (;;) {
            const int c = getc_unlocked(in_);
            if (c == EOF) {
                fault = QStringLiteral("line %1: a quoted cell is not closed").arg(start);
                return EOF;
            }
            if (c == '\n')
                ++line_;
            if (c != '"') {
                cell += char(c);
                continue;
            }
            // A doubled quote stands for one quote and the cell goes on; for example "a""b" gives
            // a"b.
            const int after = getc_unlocked(in_);
            if (after != '"')
                return after;
            cell += '"';
        }
    }

    std::FILE* in_;
    qint64 line_ = 0;
};

// Builds the tree of one train from a row's cells, in the order of the columns, which is the
// order of the fields.
class RowTree {
  public:
    // The callbacks follow the visitor shape of visitTrainFields. The record's values are ignored
    // and only their sizes count, with each value taking the next cell.
    RowTree(JsonTree& tree, const std::vector<std::string>& cells) : tree_(tree), cells_(cells) {}

    void number(const char* name, const std::int32_t&) {
        tree_.setKey(name);
        tree_.addNumber(cell());
    }
    // A small value reads as a number.
    void small(const char* name, const std::int8_t&) { number(name, 0); }
    void perCar(const char* name, const PerCar& values) {
        tree_.setKey(name);
        numbers(values.size());
    }
    void text(const char* name, std::span<const char>) {
        tree_.setKey(name);
        tree_.addString(cell());
    }
    // A table becomes an array of arrays, one per row of the record's table.
    void table(const char* name, const FormationTable& rows) {
        tree_.setKey(name);
        tree_.add(JsonTree::Type::Array);
        for (const auto& row : rows)
            numbers(row.size());
        tree_.close();
    }
    // Each pattern entry becomes an object whose fields come from visitPatternFields with this
    // same visitor.
    void patterns(const char* name, const std::array<CarImagePattern, kPatterns>& entries) {
        tree_.setKey(name);
        tree_.add(JsonTree::Type::Array);
        for (const CarImagePattern& entry : entries) {
            tree_.add(JsonTree::Type::Object);
            visitPatternFields(entry, *this);
            tree_.close();
        }
        tree_.close();
    }

    // The "textBytes" cell, "path=hex;path=hex", as the JSON's object.
    void textBytes(std::string_view kept) {
        tree_.setKey(kTextBytesKey);
        tree_.add(JsonTree::Type::Object);
        // Parsing "a=01;b=ff" gives a:"01", then b:"ff". An entry with no '=' gets its whole text
        // as the key and an empty value, and an empty cell gives an empty object.
        while (!kept.empty()) {
            const std::size_t end = std::min(kept.find(';'), kept.size());
            const std::string_view entry = kept.substr(0, end);
            const std::size_t eq = entry.find('=');
            tree_.setKey(entry.substr(0, eq));
            tree_.addString(eq == std::string_view::npos ? std::string_view()
                                                         : entry.substr(eq + 1));
            // std::min keeps the last entry, which has no ';', from stepping past the end.
            kept.remove_prefix(std::min(end + 1, kept.size()));
        }
        tree_.close();
    }

  private:
    const std::string& cell() { return cells_[at_++]; }
    void numbers(std::size_t count) {
        tree_.add(JsonTree::Type::Array);
        for (std::size_t i = 0; i < count; ++i)
            tree_.addNumber(cell());
        tree_.close();
    }

    JsonTree& tree_;
    const std::vector<std::string>& cells_;
    // Cell 0 is the index, which the caller tracks itself.
    std::size_t at_ = 1; // after the index
};

// The column names dump writes, "textBytes" last.
std::vector<std::string> expectedHeader() {
    // The names come from a default record, since the column names do not depend on the values.
    std::vector<std::string> names{"index"};
    for (const Leaf& leaf : leavesOf(TrainRecord{}, LeafNames::Json))
        names.push_back(leaf.name);
    names.emplace_back(kTextBytesKey);
    return names;
}

// What is wrong with the header row, or nothing; `withBytes` tells whether it has "textBytes".
QString headerFault(const std::vector<std::string>& header, const std::vector<std::string>& want,
                    bool& withBytes) {
    // A header either has every column, or every column but the last, "textBytes".
    withBytes = header.size() == want.size();
    if (!withBytes && header.size() != want.size() - 1)
        return QStringLiteral("the header row has %1 columns, not the %2 of "
                              "'zqtrain-cli dump --format csv'")
            .arg(header.size())
            .arg(want.size());
    // The comparison runs over the header's own length, so a header without "textBytes" is checked
    // on all the other names.
    for (std::size_t i = 0; i < header.size(); ++i)
        if (header[i] != want[i])
            return QStringLiteral("the header row's column %1 is %2, where dump writes %3; keep "
                                  "the columns as dump writes them")
                .arg(i + 1)
                .arg(quoted(QString::fromStdString(header[i])),
                     quoted(QString::fromStdString(want[i])));
    return QString();
}

// A record only for its shape: the fields a row's cells go to.
const TrainRecord kShape{};

// CsvRecords reads an empty line as one empty cell, and no real row has a single column.
bool emptyRow(const std::vector<std::string>& cells) {
    return cells.size() == 1 && cells[0].empty();
}

} // namespace

std::unique_ptr<TrainList> trainsFromCsv(std::FILE* in, FaultList& errors,
                                         const TrainReports& reports) {
    CsvRecords records(in);
    std::vector<std::string> cells;
    QString fault;
    const std::vector<std::string> want = expectedHeader();
    // Without a fault, no record at all means the input had no header row.
    if (!records.next(cells, fault)) {
        errors.stop(fault.isEmpty() ? QStringLiteral("the CSV has no header row") : fault);
        return nullptr;
    }
    bool withBytes = false;
    if (const QString header = headerFault(cells, want, withBytes); !header.isEmpty()) {
        errors.stop(header);
        return nullptr;
    }
    auto list = std::make_unique<TrainList>();
    JsonTree tree;
    qint64 index = 0;
    qint64 emptyLines = 0; // empty lines are taken only at the end, where spreadsheets add them
    while (records.next(cells, fault)) {
        if (emptyRow(cells)) {
            ++emptyLines;
            continue;
        }
        // The header is row 1, so train index 0 is row 2.
        const QString where = QStringLiteral("row %1: ").arg(index + 2);
        if (emptyLines > 0) {
            errors.stop(
                QStringLiteral("%1an empty line comes before it; a train is one row").arg(where));
            return nullptr;
        }
        const std::size_t columns = want.size() - (withBytes ? 0 : 1);
        // A row with the wrong cell count is reported with add rather than stop, so later rows are
        // still checked. Its index is still used, so the row numbers of later rows stay right.
        if (cells.size() != columns) {
            errors.add(QStringLiteral("%1has %2 cells, the header %3")
                           .arg(where)
                           .arg(cells.size())
                           .arg(columns));
            ++index;
            continue;
        }
        // The tree is reused, so it is cleared for each row.
        tree.clear();
        tree.add(JsonTree::Type::Object);
        RowTree row(tree, cells);
        visitTrainFields(kShape, row);
        if (withBytes)
            row.textBytes(cells.back());
        tree.close();
        addTrainFromTree(tree, index++, *list, errors, where, reports);
    }
    // A fault from CsvRecords ends the loop early, and it is recorded here.
    if (!fault.isEmpty())
        errors.stop(fault);
    if (std::ferror(in))
        errors.stop(QStringLiteral("cannot read"));
    // A single fault from any row withholds the whole list.
    if (!errors.empty())
        return nullptr;
    return list;
}

} // namespace zq::cli
