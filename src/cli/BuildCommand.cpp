/*
 * Implements the build subcommand, which turns JSON or CSV train input into a train data file, a
 * single-train file, or train data bytes on standard output. run first takes out --force, then
 * parses the remaining arguments and checks the output target. It reads the input through
 * readBuildInput while a TrainChecker collects, as each train is taken, what the editor would
 * refuse. Input faults stop the run before anything is written. Checker findings are only reported
 * unless --strict is given. Before a file is saved, emptiesTrains keeps an input without trains
 * from replacing a file that holds some, unless --allow-empty is given.
 */
#include "cli/Commands.h"

#include "cli/BuildInput.h"
#include "cli/EditorFiles.h"
#include "cli/Output.h"
#include "cli/OutputTarget.h"
#include "cli/TrainChecker.h"
#include "cli/TrainJson.h"
#include "formats/TrainFileProbe.h"
#include "save/FileName.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace zq::cli {

namespace {

const char kHelp[] = R"(Usage: zqtrain-cli build JSON -o FILE [--strict] [--allow-empty] [--force]
Writes the trains of JSON (as `zqtrain-cli dump` writes it, or its CSV as a spreadsheet saves
it; "-" reads standard input) to FILE:
a single-train file when FILE ends in ".zqt" (the JSON must hold exactly one train), otherwise
a train data file; "-o -" writes the bytes of a train data file to standard output. An existing
train data file is first copied to FILE.orz, once, as the editor's save does. FILE must not be
JSON itself, and must be a regular file (or a link to one) when it exists; an existing FILE
that is neither a train data file nor a single-train file is replaced only with --force.

The JSON must give every field of every train and nothing else, each value exactly: numbers
whose text says a whole number exactly (1.0 is 1; 1.5 and 1e-400 are refused) in their field's
range (8-bit values from -128 to 127), texts as strings that fit their field in code page
932. The train's "textBytes" (as `dump` writes it) gives all bytes of the fields that a string
cannot say, by path ("nameEn", "carPatterns[3].body"); the string beside must read as those
bytes do. A key given twice is refused. Otherwise nothing is written and each fault is named
with its train and field. "patternCount" is brought up to
date by the editor's rule when the train is written.

Values that the editor's own controls would refuse (what `zqtrain-cli check` reports, such as
type 99 or minCars 0) are written all the same, so that a dump of any file builds back, and
each is reported on standard error as check words it; with --strict such a value writes
nothing and the exit status is 1.

A JSON without trains does not replace a file that holds trains (a filter that selected
nothing would otherwise empty it): --allow-empty writes it all the same.
)";

// A JSON that holds no trains would replace a file that holds some only by mistake, most often
// a filter that selected nothing; --allow-empty says it is meant.
bool emptiesTrains(const QString& target, const TrainList& list, QString& error) {
    struct stat st {};
    // There is nothing to protect when the new list has trains, or when stat fails, for example
    // because the target does not exist yet; the save then goes ahead.
    if (list.count() > 0 || ::stat(fileNameBytes(target).constData(), &st) != 0)
        return false;
    const TrainFileProbe shape = probeTrainFile(target);
    // Zero whole blocks means the existing file holds no complete train, so replacing it loses
    // none.
    if (shape.wholeBlocks == 0)
        return false;
    // The message gives the number of trains that would be lost, so the user can see what
    // --allow-empty would discard.
    error = QStringLiteral("holds %1 trains and the JSON none; it is not replaced by a file "
                           "without trains (give --allow-empty if that is meant)")
                .arg(shape.wholeBlocks);
    return true;
}

// Takes "--force" out of the options (before any "--"); whether it was there.
bool takeForce(QStringList& args) {
    // Only options before a "--" count; after it, "--force" is a positional argument. For
    // {"a.json", "--", "--force"}, end is 1 and at is 2, so nothing is taken.
    const qsizetype end = args.indexOf(QStringLiteral("--"));
    const qsizetype at = args.indexOf(QStringLiteral("--force"));
    if (at < 0 || (end >= 0 && at > end))
        return false;
    args.removeAt(at);
    return true;
}

int run(const QStringList& given) {
    QStringList args = given;
    // Removed before commonArgs sees the arguments, since commonArgs is given only --allow-empty
    // and --strict as flags.
    const bool force = takeForce(args);
    ParsedArgs parsed;
    if (const int exit =
            commonArgs(buildCommand(), args, {"-o"}, 1, 1, parsed, {"--allow-empty", "--strict"});
        exit >= 0)
        return exit;
    const QString target = parsed.options.value(QStringLiteral("-o"));
    // An absent -o yields an empty text here, and that is refused as a usage error.
    if (target.isEmpty())
        return usageError(buildCommand(), QStringLiteral("-o FILE is required"));
    const QString source = parsed.positional[0];
    const bool toStdout = target == QStringLiteral("-");
    // Refused before any input is read, so the bytes of a train data file never reach a terminal.
    if (toStdout && ::isatty(STDOUT_FILENO))
        return usageError(buildCommand(),
                          QStringLiteral("-o - writes the bytes of a train data file, and "
                                         "standard output is a terminal; redirect it to a file "
                                         "or a pipe"));
    QString error;
    // Standard output has no file to check. For a file target, outputAllowed also receives the
    // source and whether --force was given.
    if (!toStdout && !outputAllowed(target, {{source}, false, true, force}, error)) {
        complain(target, error);
        return kExitTrouble;
    }
    FaultList faults;
    FaultList notes;
    // What `check` would find in the trains as they are written, found as each is taken; the
    // pattern count is left out, as the save brings it up to date.
    FaultList findings;
    // Each finding goes into findings rather than straight out. This lets findings be printed
    // after the input's notes, and lets --strict decide whether to stop.
    TrainChecker checker([&findings](const QString& line) { findings.add(line); }, false);
    // Besides the notes list, readBuildInput gets a callback run on each train as it is taken,
    // with its index, which feeds the checker.
    const auto list = readBuildInput(source, faults,
                                     {&notes, [&checker](qint64 index, const TrainRecord& record) {
                                          checker.check(index, record);
                                      }});
    const QString written = toStdout ? QStringLiteral("standard output") : target;
    if (!list) {
        faults.print(inputName(source));
        complain(written, QStringLiteral("not written"));
        return kExitTrouble;
    }
    notes.print(inputName(source));
    // Without --strict, findings are printed and the trains are still written unchanged.
    if (!findings.empty()) {
        findings.print(inputName(source));
        if (parsed.options.contains(QStringLiteral("--strict"))) {
            complain(written, QStringLiteral("not written: --strict refuses values the editor "
                                             "would refuse"));
            // kExitFound, not kExitTrouble: the input itself was read, but it holds values the
            // editor would refuse.
            return kExitFound;
        }
    }
    if (toStdout) {
        Output out;
        // On standard output the trains go straight to out, with no emptiness check. On a write
        // failure, finishOutput, given kExitTrouble, decides the status returned.
        return writeTrainData(out, *list) ? kExitOk : finishOutput(out, kExitTrouble);
    }
    // The emptiness check comes last, after every input and strictness check, and only for a file
    // target.
    if (!parsed.options.contains(QStringLiteral("--allow-empty")) &&
        emptiesTrains(target, *list, error)) {
        complain(target, error);
        complain(target, QStringLiteral("not written"));
        return kExitTrouble;
    }
    if (!saveAsEditor(target, *list, error)) {
        complain(target, error);
        return kExitTrouble;
    }
    return kExitOk;
}

} // namespace

const Command& buildCommand() {
    // A function-local static, made on the first call and shared by every later caller.
    static const Command command{"build", "write a train data or single-train file from JSON",
                                 kHelp, run};
    return command;
}

} // namespace zq::cli
