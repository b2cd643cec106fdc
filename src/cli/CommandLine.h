#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace zq::cli {

// One subcommand of the tool.
struct Command {
    const char* name;
    const char* summary; // one line for the tool's help
    const char* help;    // the subcommand's own help, usage first
    int (*run)(const QStringList& args);
};

const QList<Command>& commands();

// The arguments of a subcommand: positional ones in order, options by name.
struct ParsedArgs {
    QStringList positional;
    QMap<QString, QString> options;
    bool help = false;
};

// Splits `args`. `valued` lists the options that take a value ("-o", "--format"); a value may
// follow as the next argument or after "=". `flags` lists the options that take none
// ("--strict"); a flag given is in `options` with an empty value. "--" ends the options.
// Returns false, with `error` set, on an unknown option or a missing value.
bool parseArgs(const QStringList& args, const QStringList& valued, ParsedArgs& out, QString& error,
               const QStringList& flags = {});

// Handles what every subcommand shares: --help, bad options, the number of positional
// arguments. Returns -1 to go on, or the exit status to end with.
int commonArgs(const Command& command, const QStringList& args, const QStringList& valued,
               qsizetype minPositional, qsizetype maxPositional, ParsedArgs& out,
               const QStringList& flags = {});

// Prints a subcommand's help on standard output; the exit status: trouble when it could not be
// written.
int printHelp(const Command& command);

// A usage fault: the message and the usage line on standard error; returns the exit status.
int usageError(const Command& command, const QString& message);

} // namespace zq::cli
