/*
 * Splits a subcommand's arguments into positionals and options, and applies the checks every
 * subcommand shares. Usage faults are reported with the first line of the subcommand's help.
 * commonArgs runs parseArgs, then handles --help before it counts positionals, so help is shown
 * even when arguments are missing.
 */
#include "cli/CommandLine.h"

#include "cli/Output.h"

#include <cstdio>

namespace zq::cli {

namespace {

// "-1" is a negative number for a positional argument, not an option.
bool isNegative(const QString& arg) {
    // toLongLong accepts "-1" or "-42" but fails on "-o", so only whole numbers pass.
    bool number = false;
    arg.toLongLong(&number);
    return number;
}

} // namespace

bool parseArgs(const QStringList& args, const QStringList& valued, ParsedArgs& out, QString& error,
               const QStringList& flags) {
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // After "--" every argument is positional, even "-h". A lone "-" (standard input) and
        // negative numbers stay positional as well.
        if (optionsEnded || arg == QStringLiteral("-") || !arg.startsWith('-') || isNegative(arg)) {
            out.positional << arg;
        } else if (arg == QStringLiteral("--")) {
            optionsEnded = true;
        } else if (arg == QStringLiteral("-h") || arg == QStringLiteral("--help")) {
            out.help = true;
        } else if (flags.contains(arg)) {
            out.options[arg] = QString();
        } else {
            // Only a long option is split at "=": "-o=x" is looked up whole and refused as an
            // unknown option.
            const qsizetype eq = arg.startsWith(QStringLiteral("--")) ? arg.indexOf('=') : -1;
            const QString name = eq < 0 ? arg : arg.left(eq);
            if (!valued.contains(name)) {
                error = QStringLiteral("unknown option %1").arg(name);
                return false;
            }
            if (eq >= 0) {
                out.options[name] = arg.mid(eq + 1);
            } else if (i + 1 < args.size()) {
                // The next argument is taken as the value even when it starts with '-': "-o -"
                // gives "-".
                out.options[name] = args[++i];
            } else {
                error = QStringLiteral("option %1 needs a value").arg(name);
                return false;
            }
        }
    }
    return true;
}

int commonArgs(const Command& command, const QStringList& args, const QStringList& valued,
               qsizetype minPositional, qsizetype maxPositional, ParsedArgs& out,
               const QStringList& flags) {
    QString error;
    if (!parseArgs(args, valued, out, error, flags))
        return usageError(command, error);
    if (out.help) {
        return printHelp(command);
    }
    if (out.positional.size() < minPositional)
        return usageError(command, QStringLiteral("missing arguments"));
    // A negative maxPositional means there is no upper limit.
    if (maxPositional >= 0 && out.positional.size() > maxPositional)
        return usageError(command, QStringLiteral("too many arguments"));
    // -1 cannot be mistaken for an exit status, since those are zero or more.
    return -1;
}

int printHelp(const Command& command) {
    Output out;
    out << command.help;
    return finishOutput(out, kExitOk);
}

int usageError(const Command& command, const QString& message) {
    complain(QStringLiteral("%1: %2").arg(command.name, message));
    const QString help = QString::fromUtf8(command.help);
    // Only the first line of the help, the usage line, is repeated here.
    std::fprintf(stderr, "%s\nTry 'zqtrain-cli %s --help'.\n",
                 help.section('\n', 0, 0).toUtf8().constData(), command.name);
    return kExitTrouble;
}

} // namespace zq::cli
