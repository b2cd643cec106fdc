#pragma once

#include <QString>

namespace zq::cli {

// Where the tool reads an input file argument from. A regular file (or a link to one) is read
// where it is. "-" (standard input) and a pipe, socket or device given by name (as `<(...)`
// gives /dev/fd/63) are streams: their size says nothing and they can be read only once, so
// their bytes are read to the end, once, into an anonymous memory file, and the file's kind
// and length are judged on what the stream carried. The same argument asked for again gets
// the same copy.
struct InputSource {
    QString path;  // what to open: the argument itself, or the memory file's /proc path
    QString error; // set when the stream could not be read to its end
    bool stream = false;
};

const InputSource& inputSource(const QString& argument);

// Whether the argument names a stream rather than a regular file (without reading it).
bool isStreamInput(const QString& argument);

} // namespace zq::cli
