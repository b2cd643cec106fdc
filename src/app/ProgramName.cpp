#include "app/ProgramName.h"

namespace zq {

namespace {
// Used when the program was started without even a name (an empty argument vector).
char fallbackName[] = "ZqTrain";
} // namespace

ProgramName::ProgramName(int argc, char** argv) {
    argv_[0] = argc > 0 && argv && argv[0] ? argv[0] : fallbackName;
}

} // namespace zq
