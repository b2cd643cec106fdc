/*
 * Implements the append subcommand. It checks that the target may be written, locks it, loads it
 * as the editor does and refuses a single-train file. It then reads each source in order and
 * copies its trains onto the end of the loaded list. A stream named twice is not read again: its
 * trains are copied back from the range they already occupy in the list. Every source is read
 * before saveAsEditor writes the target, so any failure returns before the file is touched.
 */
#include "cli/ChangeGuard.h"
#include "cli/Commands.h"

#include "cli/EditorFiles.h"
#include "cli/Output.h"
#include "cli/OutputTarget.h"
#include "cli/StreamInput.h"
#include "cli/TrainFileReader.h"

#include <QMap>
#include <limits>

namespace zq::cli {

namespace {

const char kHelp[] = R"(Usage: zqtrain-cli append FILE SOURCE...
Appends the trains of each SOURCE (single-train files or train data files), in the order given,
to the train data file FILE, and saves FILE as the editor does: it is first copied to FILE.orz,
once. FILE is loaded as the editor loads it, so it must be writable. Every file is read before
FILE is written: when any of them cannot be read, nothing is written.
)";

int run(const QStringList& args) {
    ParsedArgs parsed;
    // A non-negative result means commonArgs has already settled the run, and that value is
    // returned as the exit status.
    if (const int exit = commonArgs(appendCommand(), args, {}, 2, -1, parsed); exit >= 0)
        return exit;
    const QString target = parsed.positional[0];
    QString error;
    if (!outputAllowed(target, {}, error)) {
        complain(target, error);
        return kExitTrouble;
    }
    FileLock lock; // held from the read to the save
    if (!guardChange(target, lock))
        return kExitTrouble;
    bool singleTrain = false;
    const auto list = loadAsEditor(target, error, &singleTrain);
    if (!list) {
        complain(target, error);
        return kExitTrouble;
    }
    if (singleTrain) {
        complain(target, QStringLiteral("is a single-train file; append adds to a train data "
                                        "file"));
        return kExitTrouble;
    }
    // Where the trains of each stream went: a stream given again is the same input, and it can
    // be read only once.
    QMap<QString, std::pair<std::int32_t, std::int32_t>> streamTrains;
    for (const QString& source : parsed.positional.mid(1)) {
        const auto again = streamTrains.constFind(source);
        std::unique_ptr<TrainList> trains;
        if (again == streamTrains.constEnd()) {
            trains = readTrainList(source, error);
            if (!trains) {
                complain(inputName(source), error);
                complain(target, QStringLiteral("not written"));
                return kExitTrouble;
            }
        } else {
            // For a repeated stream, the trains are copied from the list itself, over the
            // half-open range recorded on its first read. For example, a first read that appended
            // trains 5 to 8 stored {5, 9}.
            trains = std::make_unique<TrainList>();
            for (std::int32_t i = again->first; i < again->second; ++i)
                trains->appendCopy(*list->find(i));
        }
        // Checked in 64 bits before appending, because the count is a signed 32-bit value; on
        // overflow nothing is saved.
        if (qint64(list->count()) + trains->count() > std::numeric_limits<std::int32_t>::max()) {
            complain(target, QStringLiteral("would hold more trains than its count can say"));
            return kExitTrouble;
        }
        const std::int32_t first = list->count();
        for (std::int32_t i = 0; i < trains->count(); ++i)
            list->appendCopy(*trains->find(i));
        // Only streams are recorded; a file named twice is simply read again.
        if (inputSource(source).stream)
            streamTrains.insert(source, {first, list->count()});
    }
    if (!saveAsEditor(target, *list, error)) {
        complain(target, error);
        return kExitTrouble;
    }
    return kExitOk;
}

} // namespace

const Command& appendCommand() {
    static const Command command{"append", "append the trains of other files to a train data file",
                                 kHelp, run};
    return command;
}

} // namespace zq::cli
