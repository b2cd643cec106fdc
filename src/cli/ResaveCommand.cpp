/*
 * Implements the resave command. It takes IN and OUT, refuses an OUT that may not be written,
 * guards OUT before anything is loaded, then loads IN by its name and saves it as the editor does.
 * Every failure is reported against the file at fault and ends in kExitTrouble.
 */
#include "cli/ChangeGuard.h"
#include "cli/Commands.h"

#include "cli/EditorFiles.h"
#include "cli/Output.h"
#include "cli/OutputTarget.h"

namespace zq::cli {

namespace {

const char kHelp[] = R"(Usage: zqtrain-cli resave IN OUT
Loads IN and saves it to OUT as the editor does: IN is loaded as a train data file, or as a
single-train file when its name ends in ".zqt" (in any case: the name decides, not the content),
opened for reading and writing; OUT is written as a train data file (an existing one is first
copied to OUT.orz, once), or as a single-train file when its name ends in ".zqt". IN and OUT may
be the same file. The editor rewrites the header, each block's lead words, the unused regions
and "patternCount" by its own rules; everything else is kept byte for byte.
)";

int run(const QStringList& args) {
    ParsedArgs parsed;
    // A non-negative result from the shared argument handling is the exit code, and the command
    // ends with it.
    if (const int exit = commonArgs(resaveCommand(), args, {}, 2, 2, parsed); exit >= 0)
        return exit;
    const QString in = parsed.positional[0];
    const QString out = parsed.positional[1];
    QString error;
    // Empty rules list no inputs, so OUT is judged only as a place to write.
    if (!outputAllowed(out, {}, error)) { // IN itself is allowed: it is the editor's save
        complain(out, error);
        return kExitTrouble;
    }
    FileLock lock;
    // When IN and OUT are the same file, only guardChange looks at it. `lock` lives until run
    // returns, so whatever it holds spans both the load and the save.
    if ((in != out && interruptedSave(in)) || !guardChange(out, lock))
        return kExitTrouble;
    const auto list = loadByName(in, error);
    if (!list) {
        // inputName turns "-" into "standard input" for the message.
        complain(inputName(in), error);
        return kExitTrouble;
    }
    if (!saveAsEditor(out, *list, error)) {
        complain(out, error);
        return kExitTrouble;
    }
    return kExitOk;
}

} // namespace

// The command is built once, on the first call, and the same object is returned each time.
const Command& resaveCommand() {
    static const Command command{"resave", "load and save a file as the editor does", kHelp, run};
    return command;
}

} // namespace zq::cli
