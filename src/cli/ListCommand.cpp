/*
 * Runs the "list" command: checks its arguments and that the file can be read whole, then reads
 * the trains strictly and writes a header line and one tab-separated line per train through one
 * buffered Output. The header is written from a callback that readTrains is given beside the
 * per-train one, so it shares the same buffer as the rows. finishReading turns the reading's
 * outcome and the output's success into the exit status.
 */
#include "cli/Commands.h"

#include "cli/FieldText.h"
#include "cli/Output.h"
#include "cli/TrainFileReader.h"

namespace zq::cli {

namespace {

const char kHelp[] = R"(Usage: zqtrain-cli list FILE
Writes one line per train of a train data file or a single-train file (".zqt") to standard
output, after a header line, with tabs between the columns:
  index  nameJa  nameEn  trainType  company  speed  fare
Trains are counted from 0, as every command counts them. Names are shown up to their
terminator, with line breaks and other control characters escaped (\n, \xNN).
)";

int run(const QStringList& args) {
    ParsedArgs parsed;
    // A non-negative result from commonArgs is a status to exit with at once (help or bad
    // arguments); only a negative one goes on to the reading.
    if (const int exit = commonArgs(listCommand(), args, {}, 1, 1, parsed); exit >= 0)
        return exit;
    const QString path = parsed.positional[0];
    if (!readableWhole(path))
        return kExitTrouble;
    Output out;
    const auto header = [&out](qint64) {
        out << "index\tnameJa\tnameEn\ttrainType\tcompany\tspeed\tfare\n";
        return true;
    };
    const ReadOutcome outcome = readTrains(
        path, ReadMode::Strict,
        [&out](qint64 i, const TrainRecord& r) {
            // Names go through readableText and then oneLine, so a line break or other control
            // character in them is escaped and cannot split a row into more lines.
            out << QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\n")
                       .arg(i)
                       .arg(oneLine(readableText(r.nameJa)), oneLine(readableText(r.nameEn)))
                       .arg(r.trainType)
                       .arg(r.company)
                       .arg(r.speed)
                       .arg(r.fare);
        },
        header);
    return finishReading(path, outcome, out);
}

} // namespace

const Command& listCommand() {
    static const Command command{"list",
                                 "one line per train: index, names, type, company, "
                                 "speed, fare",
                                 kHelp, run};
    return command;
}

} // namespace zq::cli
