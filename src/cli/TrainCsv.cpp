#include "cli/TrainCsv.h"

#include "cli/FieldText.h"
#include "cli/TrainJson.h"
#include "cli/TrainLeaves.h"

namespace zq::cli {

namespace {

// RFC 4180 quoting: only cells with a comma, a quote or a line break are quoted.
std::string cell(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

} // namespace

void TrainCsvWriter::header(const TrainRecord& record) {
    // A UTF-8 byte-order mark, so that spreadsheets read the Japanese texts as UTF-8.
    std::string row = "\xEF\xBB\xBFindex";
    for (const Leaf& leaf : leavesOf(record, LeafNames::Json))
        row += ',' + cell(leaf.name);
    out_ << row << ',' << kTextBytesKey << "\r\n";
    headerDone_ = true;
}

void TrainCsvWriter::finish() {
    if (!headerDone_)
        header(TrainRecord{});
}

void TrainCsvWriter::add(qint64 index, const TrainRecord& record) {
    if (!headerDone_)
        header(record);
    const std::vector<Leaf> leaves = leavesOf(record, LeafNames::None);
    std::string row = std::to_string(index);
    std::vector<std::size_t> kept; // the texts whose bytes a cell cannot say
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        const Leaf& leaf = leaves[i];
        row += ',';
        if (!leaf.isText) {
            row += std::to_string(leaf.number);
        } else if (const auto text = plainText(leaf.text)) {
            row += cell(*text);
        } else {
            row += cell(readableText(leaf.text).toStdString());
            kept.push_back(i);
        }
    }
    row += ',';
    if (!kept.empty()) {
        // "path=hex;path=hex": the path keeps a spreadsheet from taking the hex for a number.
        const std::vector<Leaf> named = leavesOf(record, LeafNames::Json);
        for (std::size_t k = 0; k < kept.size(); ++k)
            ((row += k == 0 ? "" : ";") += named[kept[k]].name + '=') += toHex(named[kept[k]].text);
    }
    row += "\r\n";
    out_ << row;
}

} // namespace zq::cli
