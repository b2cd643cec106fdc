#pragma once

#include <QByteArray>
#include <QString>

namespace zq::cli {

// Where the tool reads an input file argument from. A regular file (or a link to one) is read
// where it is. "-" (standard input) and a pipe given by name (as `<(...)` gives /dev/fd/63)
// are streams: their size says nothing and they can be read only once, front to back, as they
// come; the file's kind and length are judged on what the stream carried. A stream is opened on
// the first ask and stays open for the run; the same argument asked for again gets the same
// source, marked once it has been read. A named pipe that nobody writes to is refused rather
// than waited on for ever.
struct InputSource {
    QString path;  // the argument
    QString error; // set when the stream could not be opened
    bool stream = false;
    int fd = -1;       // the open stream
    QByteArray first;  // bytes read from it while waiting for a writer, to be taken first
    bool read = false; // the stream has been read: it cannot be read again
};

InputSource& inputSource(const QString& argument);

// Opens a pipe given by name for reading; a named pipe that nobody writes to is waited on only
// a short while. Bytes read on the way are in `first`, to be taken before the rest. Returns the
// descriptor, or -1 with `error` set.
int openStream(const QString& argument, QByteArray& first, QString& error);

// Whether the argument names a stream rather than a regular file (without reading it).
bool isStreamInput(const QString& argument);

} // namespace zq::cli
