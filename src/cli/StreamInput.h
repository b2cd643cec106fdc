#pragma once

#include <QByteArray>
#include <QString>

namespace zq::cli {

// Where the tool reads an input file argument from. A regular file (or a link to one) is read
// where it is. "-" (standard input) and a pipe given by name (as `<(...)` gives /dev/fd/63)
// are streams: their size says nothing and they can be read only once, so
// their bytes are read to the end, once, into an anonymous memory file, and the file's kind
// and length are judged on what the stream carried. The same argument asked for again gets
// the same copy. A named pipe that nobody writes to is refused rather than waited on for ever.
struct InputSource {
    QString path;  // what to open: the argument itself, or the memory file's /proc path
    QString error; // set when the stream could not be read to its end
    bool stream = false;
};

const InputSource& inputSource(const QString& argument);

// Opens a pipe given by name for reading; a named pipe that nobody writes to is waited on only
// a short while. Bytes read on the way are in `first`, to be taken before the rest. Returns the
// descriptor, or -1 with `error` set.
int openStream(const QString& argument, QByteArray& first, QString& error);

// Whether the argument names a stream rather than a regular file (without reading it).
bool isStreamInput(const QString& argument);

} // namespace zq::cli
