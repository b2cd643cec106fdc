/*
 * Compares two train files train by train, by position. Each pair at the same index is flattened
 * into named leaves, and each leaf that differs is printed with both values. Trains past the end
 * of the shorter list are reported as being only in their file. Every printed line counts towards
 * the exit status.
 */
#include "cli/Commands.h"

#include "cli/FieldText.h"
#include "cli/Output.h"
#include "cli/OutputTarget.h"
#include "cli/StreamInput.h"
#include "cli/TrainFileReader.h"
#include "cli/TrainJson.h"
#include "cli/TrainLeaves.h"

#include <algorithm>

namespace zq::cli {

namespace {

const char kHelp[] = R"(Usage: zqtrain-cli diff A B
Shows, one line per train and field, how the trains of file B differ from those of file A
(train data or single-train files). Trains are matched by position; trains that only one file
has at its end are reported as such. Values are shown as in the JSON of `zqtrain-cli dump`:
texts decoded, or their bytes in hex when they hold more than plain text.
Exit status: 0 when the trains are equal, 1 when they differ, 2 on trouble.
)";

std::string valueText(const Leaf& leaf) {
    // Text leaves are shown as dump's JSON shows them, and numbers in decimal.
    return leaf.isText ? textFieldJson(leaf.text) : std::to_string(leaf.number);
}

bool sameValue(const Leaf& a, const Leaf& b) {
    // Texts are compared over both ranges, so texts of different lengths always differ. The kind
    // of leaf is taken from a alone.
    return a.isText ? std::equal(a.text.begin(), a.text.end(), b.text.begin(), b.text.end())
                    : a.number == b.number;
}

QString trainLabel(qint64 index, const TrainRecord& r) {
    return cli::trainLabel(index, readableText(r.nameJa));
}

// Writes one line per differing field; returns how many.
qint64 compareTrains(Output& out, qint64 index, const TrainRecord& a, const TrainRecord& b) {
    // Equal records are skipped before the more costly flattening into leaves.
    if (a == b)
        return 0;
    const std::vector<Leaf> left = leavesOf(a, LeafNames::Json);
    const std::vector<Leaf> right = leavesOf(b, LeafNames::Json);
    // The label carries train A's index and name, even when B's name differs.
    const QString label = trainLabel(index, a);
    qint64 lines = 0;
    // right is indexed at left's positions, so both leaf lists must come in the same length and
    // order. Both are built from records with LeafNames::Json.
    for (std::size_t i = 0; i < left.size(); ++i) {
        if (sameValue(left[i], right[i]))
            continue;
        out << label << ": " << left[i].name << ": " << valueText(left[i]) << " -> "
            << valueText(right[i]) << '\n';
        ++lines;
    }
    return lines;
}

std::unique_ptr<TrainList> copyOf(const TrainList& list) {
    // Each train is copied in order by index, so the copy compares equal at every position.
    auto copy = std::make_unique<TrainList>();
    for (std::int32_t i = 0; i < list.count(); ++i)
        copy->appendCopy(*list.find(i));
    return copy;
}

int run(const QStringList& args) {
    ParsedArgs parsed;
    if (const int exit = commonArgs(diffCommand(), args, {}, 2, 2, parsed); exit >= 0)
        return exit;
    const QString pathA = parsed.positional[0];
    const QString pathB = parsed.positional[1];
    QString error;
    const auto a = readTrainList(pathA, error);
    if (!a) {
        complain(inputName(pathA), error);
        return kExitTrouble;
    }
    // A stream can be read only once: given twice, it is the same input.
    const auto b =
        pathB == pathA && inputSource(pathB).stream ? copyOf(*a) : readTrainList(pathB, error);
    if (!b) {
        complain(inputName(pathB), error);
        return kExitTrouble;
    }
    Output out;
    qint64 lines = 0;
    // For example, with 5 trains in A and 3 in B, trains 0 to 2 are compared, and 3 and 4 are
    // printed as only in A.
    const std::int32_t common = std::min(a->count(), b->count());
    for (std::int32_t i = 0; i < common; ++i)
        lines += compareTrains(out, i, *a->find(i), *b->find(i));
    // The ++lines in each loop header counts every "only in" line as a difference.
    for (std::int32_t i = common; i < a->count(); ++i, ++lines)
        out << trainLabel(i, *a->find(i)) << ": only in " << inputName(pathA) << '\n';
    for (std::int32_t i = common; i < b->count(); ++i, ++lines)
        out << trainLabel(i, *b->find(i)) << ": only in " << inputName(pathB) << '\n';
    return finishOutput(out, lines > 0 ? kExitFound : kExitOk);
}

} // namespace

const Command& diffCommand() {
    static const Command command{"diff", "show how the trains of two files differ", kHelp, run};
    return command;
}

} // namespace zq::cli
