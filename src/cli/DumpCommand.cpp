#include "cli/Commands.h"

#include "cli/TrainCsv.h"
#include "cli/TrainFileReader.h"
#include "cli/TrainJson.h"

#include <optional>

namespace zq::cli {

namespace {

const char kHelp[] = R"(Usage: zqtrain-cli dump FILE [--format json|csv]
Writes the trains of a train data file or a single-train file (".zqt") to standard output.

  --format json   lossless JSON (the default); `zqtrain-cli build` turns it back into the file
  --format csv    one row per train and one column per value, for spreadsheets; build takes
                  it back as well

A file of exactly one train block that does not start with "TRDT" is read as a single-train
file whatever its name. A file shorter than its count says is refused.
)";

int run(const QStringList& args) {
    ParsedArgs parsed;
    if (const int exit = commonArgs(dumpCommand(), args, {"--format"}, 1, 1, parsed); exit >= 0)
        return exit;
    const QString format = parsed.options.value(QStringLiteral("--format"), "json");
    if (format != QStringLiteral("json") && format != QStringLiteral("csv"))
        return usageError(dumpCommand(), QStringLiteral("unknown format %1").arg(format));
    const QString path = parsed.positional[0];
    // A file that cannot be read whole is refused before anything reaches standard output (a
    // "TRDT" stream only at its end, after the trains it carried).
    if (!readableWhole(path))
        return kExitTrouble;
    Output out;
    ReadOutcome outcome;
    if (format == QStringLiteral("json")) {
        // The document is begun only once the file is taken: a file refused writes nothing.
        std::optional<TrainJsonWriter> writer;
        outcome = readTrains(
            path, ReadMode::Strict, [&writer](qint64, const TrainRecord& r) { writer->add(r); },
            [&writer, &out](qint64) {
                writer.emplace(out);
                return true;
            });
        // A reading that failed on the way leaves the document open, so that no JSON reader
        // takes what was written for all of it.
        if (writer && outcome.ok)
            writer->finish();
    } else {
        TrainCsvWriter writer(out);
        bool started = false;
        outcome = readTrains(
            path, ReadMode::Strict, [&writer](qint64 i, const TrainRecord& r) { writer.add(i, r); },
            [&started](qint64) { return started = true; });
        if (started)
            writer.finish();
    }
    return finishReading(path, outcome, out);
}

} // namespace

const Command& dumpCommand() {
    static const Command command{"dump", "write a file's trains as JSON or CSV", kHelp, run};
    return command;
}

} // namespace zq::cli
