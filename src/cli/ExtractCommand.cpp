/*
 * Runs the extract command: it parses FILE, INDEX and the required -o target, accepts INDEX only
 * as plain decimal digits, checks that OUT may be written, reads FILE, and exports the chosen
 * train. The output check comes before FILE is read, so a forbidden target is refused without
 * loading any trains.
 */
#include "cli/Commands.h"

#include "cli/EditorFiles.h"
#include "cli/Output.h"
#include "cli/OutputTarget.h"
#include "cli/TrainFileReader.h"

#include <algorithm>

namespace zq::cli {

namespace {

const char kHelp[] = R"(Usage: zqtrain-cli extract FILE INDEX -o OUT.zqt
Writes train INDEX (counted from 0, as `list` and `dump` show them) of FILE to the single-train
file OUT, byte for byte as the editor's export writes it. No backup of OUT is taken. OUT must
end in ".zqt", must not be FILE, and must not be a train data file (one that starts with
"TRDT"): nothing else is ever replaced.
)";

// Digits as `list` writes a number: no sign, no space, no leading zero. A script that passes
// " 1" or "01" has most likely cut a field wrongly, and should hear of it.
bool isDecimal(const QString& text) {
    if (text.isEmpty() || (text.size() > 1 && text[0] == u'0'))
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

int run(const QStringList& args) {
    ParsedArgs parsed;
    if (const int exit = commonArgs(extractCommand(), args, {"-o"}, 2, 2, parsed); exit >= 0)
        return exit;
    const QString target = parsed.options.value(QStringLiteral("-o"));
    if (target.isEmpty())
        return usageError(extractCommand(), QStringLiteral("-o OUT.zqt is required"));
    const QString path = parsed.positional[0];
    const QString indexText = parsed.positional[1];
    // A minus followed by valid digits gets its own message, so "-3" and "-0" are told they are
    // negative rather than merely malformed.
    if (isDecimal(indexText.mid(1)) && indexText.startsWith('-'))
        return usageError(
            extractCommand(),
            QStringLiteral("INDEX %1 is negative: trains are counted from 0").arg(indexText));
    bool isNumber = false;
    // isNumber catches what isDecimal lets through but 64 bits cannot hold, such as a 20-digit
    // index.
    const qint64 index = indexText.toLongLong(&isNumber);
    if (!isNumber || !isDecimal(indexText))
        return usageError(extractCommand(),
                          QStringLiteral("INDEX must be a train's number as list shows it (digits "
                                         "only, no sign, space or leading zero), not \"%1\"")
                              .arg(indexText));
    QString error;
    if (!outputAllowed(target, {{path}, true}, error)) {
        complain(target, error);
        return kExitTrouble;
    }
    const auto list = readTrainList(path, error);
    if (!list) {
        complain(inputName(path), error);
        return kExitTrouble;
    }
    // INDEX has no sign by now, so only the upper bound is checked: with 3 trains, INDEX 5 is
    // reported as "its trains are 0..2".
    if (index >= list->count()) {
        complain(inputName(path), list->count() == 0
                                      ? QStringLiteral("has no trains, so no train %1").arg(index)
                                      : QStringLiteral("has no train %1: its trains are 0..%2")
                                            .arg(index)
                                            .arg(list->count() - 1));
        return kExitTrouble;
    }
    // INDEX is below count() here, so the narrowing to a 32-bit index keeps its value.
    if (!exportAsEditor(target, *list->find(std::int32_t(index)), error)) {
        complain(target, error);
        return kExitTrouble;
    }
    return kExitOk;
}

} // namespace

const Command& extractCommand() {
    static const Command command{"extract", "write one train to a single-train file", kHelp, run};
    return command;
}

} // namespace zq::cli
