#pragma once

#include <QString>

namespace zq {

// The file the editor is started on: the first argument after the program name, in the file
// name encoding of the system, relative to the working folder or absolute. Further arguments
// are ignored; an empty text when there is none.
QString startFileArgument(int argc, char** argv);

} // namespace zq
