/*
 * Runs the check subcommand. Each train record read from the file goes to a TrainChecker, whose
 * lines are written to standard output after the input's name. Once the read succeeds, the file's
 * length is judged from the shape that the read returns. The exit status counts both the checker's
 * findings and the length finding.
 */
#include "cli/Commands.h"

#include "cli/FieldText.h"
#include "cli/Output.h"
#include "cli/OutputTarget.h"
#include "cli/TrainChecker.h"
#include "cli/TrainFileReader.h"
#include "cli/TrainLeaves.h"
#include "formats/Cp932.h"
#include "formats/TrainBlock.h"
#include "model/ValueRules.h"

#include <algorithm>

namespace zq::cli {

namespace {

const char kHelp[] = R"(Usage: zqtrain-cli check FILE
Reports, one line each on standard output, the values of a train data file or a single-train
file (".zqt") that the editor's own controls would refuse or that break the train model's rules:
  - car counts outside 1..7, or not minimum <= standard <= maximum
  - a type outside 0..8, a company outside 0..35
  - sound numbers outside their ranges (start, drive and brake 0..4, horn 0..3)
  - reverse numbers of the car-image patterns outside 0..19
  - formation image numbers above 20 in the first three car slots of a formation
  - texts that are not valid code page 932 (a text as wide as its field needs no terminator:
    the editor stores a full-width name so, and a text it cut may end in half a character)
  - a pattern count that the editor's save would change: it writes one more than the last
    pattern entry in use, and keeps the count as it is when no entry is in use
  - a file whose length disagrees with its count, or whose count is below zero
These are the rules of the editor's own controls and of its save; a value the editor keeps as
it is (such as a pattern count with no entry in use) is not reported. A header other than
"TRDT" version 0 is noted on standard error: the editor reads such a file all the same.
Each line names the train by its index (from 0) and its Japanese name, and the field.
Exit status: 0 when nothing was found, 1 when something was, 2 when the file could not be read.
)";

// The finding about the file's length, if any.
QString lengthFinding(const TrainFileProbe& shape) {
    // For a single-train file only its length against the expected size matters: there is no count
    // to disagree with.
    if (shape.kind == TrainFileKind::SingleTrain)
        return shape.size == shape.expectedSize
                   ? QString()
                   : QStringLiteral("length %1 bytes disagrees with a single-train file's %2")
                         .arg(shape.size)
                         .arg(shape.expectedSize);
    // This is tested first because a file shorter than the header has no count to read. For
    // example, a 5-byte file gives "length 5 bytes is shorter than the 12-byte header".
    if (shape.problem == TrainFileProblem::ShorterThanHeader)
        return QStringLiteral("length %1 bytes is shorter than the 12-byte header").arg(shape.size);
    // A raw count below zero is reported on its own, ahead of any length comparison, with how the
    // editor reads such a file.
    if (shape.rawCount < 0)
        return QStringLiteral("count %1 is below zero: the editor reads the file as one with no "
                              "trains")
            .arg(shape.rawCount);
    if (shape.size != shape.expectedSize)
        return QStringLiteral("length %1 bytes disagrees with the count %2 (%3 bytes)")
            .arg(shape.size)
            .arg(shape.count)
            .arg(shape.expectedSize);
    return QString();
}

int run(const QStringList& args) {
    ParsedArgs parsed;
    if (const int exit = commonArgs(checkCommand(), args, {}, 1, 1, parsed); exit >= 0)
        return exit;
    const QString path = parsed.positional[0];
    Output out;
    const QString name = inputName(path);
    // Every line the checker reports is prefixed with the input's name, as the length finding is
    // below.
    TrainChecker checker(
        [&out, &name](const QString& line) { out << name << ": " << line << '\n'; });
    const ReadOutcome outcome =
        readTrains(path, ReadMode::Lenient,
                   [&checker](qint64 i, const TrainRecord& r) { checker.check(i, r); });
    // Standard output is finished before the error goes to standard error, and no finding counts:
    // a file that could not be read gives only the trouble status.
    if (!outcome.ok) {
        out.finish();
        complain(inputName(path), outcome.error);
        return kExitTrouble;
    }
    // A foreign header is noted only for a file that was read; the note goes to standard error and
    // is not a finding.
    noteForeignHeader(path, outcome.shape);
    qint64 findings = checker.findings();
    // A length finding counts as one more finding, so it alone makes the exit status kExitFound.
    if (const QString length = lengthFinding(outcome.shape); !length.isEmpty()) {
        out << QStringLiteral("%1: %2\n").arg(inputName(path), length);
        ++findings;
    }
    // finishOutput may still turn the status into trouble when standard output could not be
    // written.
    return finishOutput(out, findings > 0 ? kExitFound : kExitOk);
}

} // namespace

const Command& checkCommand() {
    static const Command command{"check", "report values the editor or the game would refuse",
                                 kHelp, run};
    return command;
}

} // namespace zq::cli
