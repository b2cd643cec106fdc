#pragma once

#include <QString>
#include <QStringList>

namespace zq {

// What the editor's command line asks for: to edit the files named (the first is opened, see
// EditorSession::openFiles), or only the help or the version printed. Qt's own options (-style,
// -platform, -reverse, ... with their values, also spelt with "--" or as "-style=fusion") are
// Qt's, never a file name; the editor hands them on to nobody, so that they change nothing.
// "--" ends the options: what follows is a file even when it starts with "-".
struct StartArguments {
    enum class Action { Edit, Help, Version };
    Action action = Action::Edit;
    // In the file name encoding of the system, made absolute against the working folder.
    QStringList files;
};
StartArguments readStartArguments(int argc, char** argv);

// The first file of the command line, or an empty text.
QString startFileArgument(int argc, char** argv);

// What --help and --version print on standard output.
QString helpText(const QString& programName);
QString versionText();

} // namespace zq
