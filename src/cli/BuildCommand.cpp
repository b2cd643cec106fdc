#include "Commands.h"

#include "EditorFiles.h"
#include "Output.h"
#include "TrainJson.h"

#include <QFile>
#include <QFileInfo>

namespace zq::cli {

namespace {

const char kHelp[] = R"(Usage: zqtrain-cli build JSON -o FILE
Writes the trains of JSON (as `zqtrain-cli dump` writes it; "-" reads standard input) to FILE:
a single-train file when FILE ends in ".zqt" (the JSON must hold exactly one train), otherwise
a train data file. An existing train data file is first copied to FILE.orz, once, as the
editor's save does.

The JSON must give every field of every train and nothing else, each value exactly: numbers in
their field's range (8-bit values from -128 to 127), texts that fit their field with a
terminator in code page 932, or {"hex": "..."} with all bytes of the field. Otherwise nothing
is written and each fault is named with its train and field. "patternCount" is brought up to
date by the editor's rule when the train is written.
)";

bool readInput(const QString& path, QByteArray& bytes, QString& error) {
    if (path != QStringLiteral("-") && QFileInfo(path).isDir()) {
        error = QStringLiteral("is a folder, not a file");
        return false;
    }
    QFile file(path);
    const bool opened = path == QStringLiteral("-") ? file.open(stdin, QIODevice::ReadOnly)
                                                    : file.open(QIODevice::ReadOnly);
    if (!opened) {
        error = QStringLiteral("cannot open: ") + file.errorString();
        return false;
    }
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = QStringLiteral("cannot read: ") + file.errorString();
        return false;
    }
    return true;
}

int run(const QStringList& args) {
    ParsedArgs parsed;
    if (const int exit = commonArgs(buildCommand(), args, {"-o"}, 1, 1, parsed); exit >= 0)
        return exit;
    const QString target = parsed.options.value(QStringLiteral("-o"));
    if (target.isEmpty())
        return usageError(buildCommand(), QStringLiteral("-o FILE is required"));
    const QString source = parsed.positional[0];
    QByteArray json;
    QString error;
    if (!readInput(source, json, error)) {
        complain(source, error);
        return kExitTrouble;
    }
    QStringList faults;
    const auto list = trainsFromJson(json, faults);
    if (!list) {
        for (const QString& fault : faults)
            complain(source, fault);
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
    static const Command command{"build", "write a train data or single-train file from JSON",
                                 kHelp, run};
    return command;
}

} // namespace zq::cli
