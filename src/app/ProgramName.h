#pragma once

namespace zq {

// The arguments handed to Qt: the program name alone. So that not even Qt's own options
// (-style, -reverse, -platform, ...) change anything, the rest is dropped; the file to open is
// read from the arguments apart (StartFile.h). The name is kept because Qt names the application
// after it.
class ProgramName {
  public:
    ProgramName(int argc, char** argv);
    ProgramName(const ProgramName&) = delete;
    ProgramName& operator=(const ProgramName&) = delete;

    int& argc() { return argc_; }
    char** argv() { return argv_; }

  private:
    int argc_ = 1;
    char* argv_[2] = {nullptr, nullptr};
};

} // namespace zq
