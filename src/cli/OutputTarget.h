#pragma once

#include <QString>
#include <QStringList>

namespace zq::cli {

// How a command's output file name is judged before anything is read or written.
struct OutputRules {
    QStringList inputs;           // the command's input files: the output may be none of them
    bool singleTrainOnly = false; // the output must have a ".zqt" name
    // An existing output must be a train data file ("TRDT") or one train block long, unless
    // `force`: a JSON, a CSV or a picture given as the output by mistake is not replaced.
    bool trainFilesOnly = false;
    bool force = false;
};

// Whether `path` may be written as a command's output: it is none of the inputs (by file, not
// by name: links count), it is a regular file or a link to one when it exists, its folder
// exists and can be written, and a ".zqt" name is not on a file that starts with "TRDT". On
// refusal, `error` says why, with the system's reason where there is one.
bool outputAllowed(const QString& path, const OutputRules& rules, QString& error);

// The name of a file for messages: "standard input" for "-".
QString inputName(const QString& path);

} // namespace zq::cli
