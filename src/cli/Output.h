#pragma once

#include <QString>
#include <cstdio>
#include <string>
#include <string_view>

namespace zq::cli {

// Exit statuses shared by every command: 1 is left to check and diff for "found something".
inline constexpr int kExitOk = 0;
inline constexpr int kExitFound = 1;
inline constexpr int kExitTrouble = 2;

// Data for standard output, gathered in large pieces: a dump of 100,000 trains is hundreds of
// megabytes, written as it is made.
class Output {
  public:
    explicit Output(std::FILE* to = stdout) : to_(to) {}
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;
    ~Output() { finish(); }

    Output& operator<<(std::string_view text) {
        buffer_.append(text);
        if (buffer_.size() >= kChunk)
            flush();
        return *this;
    }
    Output& operator<<(const char* text) { return *this << std::string_view(text); }
    Output& operator<<(const std::string& text) { return *this << std::string_view(text); }
    Output& operator<<(char c) {
        buffer_ += c;
        return *this;
    }
    // A file name's bytes that are not UTF-8 show as \xNN.
    Output& operator<<(const QString& text);

    // The text not yet written, for a writer to append to in place rather than through a piece
    // of its own; written() then writes it out once there is enough of it.
    std::string& pending() { return buffer_; }
    void written() {
        if (buffer_.size() >= kChunk)
            flush();
    }

    // Writes out what is left; false when any write failed (a closed pipe, a full disk).
    bool finish();

  private:
    void flush();
    static constexpr std::size_t kChunk = 1 << 20;
    std::FILE* to_;
    std::string buffer_;
    bool ok_ = true;
};

// Writes out what is left of a command's data and returns `status`, or, when standard output
// did not take it all, says so and returns kExitTrouble.
int finishOutput(Output& out, int status);

// One message line on standard error: "zqtrain-cli: <text>".
void complain(const QString& text);
// The same, about a file: "zqtrain-cli: <path>: <text>".
void complain(const QString& path, const QString& text);

} // namespace zq::cli
