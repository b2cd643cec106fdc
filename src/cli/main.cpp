/*
 * Entry point of the command-line tool. It turns argv into a QStringList, answers --version and
 * the help forms itself, and dispatches every other first word by name to the table from
 * commands(). The help text lists its commands from that same table, so a command appears there
 * once it is in the table. Each path returns an exit status: kExitOk, kExitTrouble, or whatever
 * the command returns.
 */
#include "cli/Commands.h"

#include "cli/Output.h"
#include "res/Version.h"
#include "save/FileName.h"
#include "save/SignalCleanup.h"

#include <QFile>
#include <QStringList>
#include <new>

using namespace zq::cli;

namespace {

// The exit status is trouble when the help could not be written (a full disk, a closed pipe).
int printToolHelp(std::FILE* to) {
    // The stream is chosen by the caller: standard output for --help, standard error after a
    // missing command.
    Output out(to);
    out << "Usage: zqtrain-cli COMMAND [ARGUMENTS...]\n"
           "Inspects, checks, compares and builds the train data files (\"TrainData.dat\") and\n"
           "single-train files (\".zqt\") of the editor, from the shell.\n\nCommands:\n";
    // A width of -8 pads each name on the right to 8 columns, so "list" becomes "list    ".
    for (const Command& command : commands())
        out << QStringLiteral("  %1 %2\n")
                   .arg(QString::fromUtf8(command.name), -8)
                   .arg(QString::fromUtf8(command.summary));
    out << "\n  zqtrain-cli COMMAND --help   the command's own help\n"
           "  zqtrain-cli --version        the version\n\n"
           "Any input file may be \"-\", standard input; a pipe is read once, as it comes.\n"
           "Data goes to standard output, messages to standard error. Exit status 0 on success,\n"
           "2 on trouble; check and diff exit with 1 when they found something.\n";
    return finishOutput(out, kExitOk);
}

int printVersion() {
    Output out;
    out << QStringLiteral("zqtrain-cli (%1) %2, file version %3\n")
               .arg(QString::fromUtf8(zq::version::kProductName),
                    QString::fromUtf8(zq::version::kAboutVersion),
                    QString::fromUtf8(zq::version::kFileVersion));
    return finishOutput(out, kExitOk);
}

} // namespace

namespace zq::cli {

const QList<Command>& commands() {
    // Built once, on the first call; this order is the order of the help listing.
    static const QList<Command> all{listCommand(),    dumpCommand(),  buildCommand(),
                                    resaveCommand(),  checkCommand(), diffCommand(),
                                    extractCommand(), appendCommand()};
    return all;
}

} // namespace zq::cli

namespace {

// An allocation failure ends the command, not the program: files are only ever replaced once
// written whole, so nothing half-written is left.
int runCommand(const QString& name, const QStringList& args) {
    for (const Command& command : commands())
        if (name == QString::fromUtf8(command.name)) {
            try {
                // Only allocation failures are caught here; any other exception leaves the command
                // uncaught.
                return command.run(args);
            } catch (const std::bad_alloc&) {
                complain(QStringLiteral("out of memory; %1 stopped").arg(name));
                return kExitTrouble;
            }
        }
    complain(QStringLiteral("unknown command %1; try 'zqtrain-cli --help'").arg(name));
    return kExitTrouble;
}

} // namespace

int main(int argc, char** argv) {
    zq::removeTemporaryFilesOnSignals(); // Ctrl+C during a save leaves no temporary file
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << zq::fileNameFromBytes(argv[i]); // any name kept to its bytes
    if (args.isEmpty()) {
        complain(QStringLiteral("no command given"));
        // The help's own status is ignored: a missing command is trouble either way.
        printToolHelp(stderr);
        return kExitTrouble;
    }
    // Taken off so that the command sees only its own arguments.
    const QString first = args.takeFirst();
    if (first == QStringLiteral("--version")) {
        return printVersion();
    }
    if (first == QStringLiteral("--help") || first == QStringLiteral("-h") ||
        first == QStringLiteral("help")) {
        if (args.isEmpty()) {
            return printToolHelp(stdout);
        }
        // Any arguments after the command's name are dropped; an unknown name is reported as for
        // any other command.
        return runCommand(args.first(), {QStringLiteral("--help")}); // "help COMMAND"
    }
    return runCommand(first, args);
}
