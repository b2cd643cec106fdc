#include "Commands.h"

#include "EditorFiles.h"
#include "Output.h"
#include "TrainFileReader.h"

namespace zq::cli {

namespace {

const char kHelp[] = R"(Usage: zqtrain-cli extract FILE INDEX -o OUT.zqt
Writes train INDEX (counted from 0, as `dump` lists them) of FILE to the single-train file OUT,
byte for byte as the editor's export writes it. No backup of OUT is taken.
)";

int run(const QStringList& args) {
    ParsedArgs parsed;
    if (const int exit = commonArgs(extractCommand(), args, {"-o"}, 2, 2, parsed); exit >= 0)
        return exit;
    const QString target = parsed.options.value(QStringLiteral("-o"));
    if (target.isEmpty())
        return usageError(extractCommand(), QStringLiteral("-o OUT.zqt is required"));
    const QString path = parsed.positional[0];
    bool isNumber = false;
    const qint64 index = parsed.positional[1].toLongLong(&isNumber);
    if (!isNumber)
        return usageError(
            extractCommand(),
            QStringLiteral("INDEX must be a whole number, not \"%1\"").arg(parsed.positional[1]));
    QString error;
    const auto list = readTrainList(path, error);
    if (!list) {
        complain(path, error);
        return kExitTrouble;
    }
    if (index < 0 || index >= list->count()) {
        complain(path, list->count() == 0
                           ? QStringLiteral("has no trains, so no train %1").arg(index)
                           : QStringLiteral("has no train %1: its trains are 0..%2")
                                 .arg(index)
                                 .arg(list->count() - 1));
        return kExitTrouble;
    }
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
