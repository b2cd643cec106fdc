#pragma once

#include <QString>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zq::cli {

// The bytes of a fixed-width field up to its terminator; all of them when it has none.
std::string_view beforeTerminator(std::span<const char> field);

// The text of a fixed-width field when it is plain ASCII, a terminator and zeros, as most texts
// are: then it is its own UTF-8 and needs no converter (plainText gives the same, with more work).
std::optional<std::string_view> asciiText(std::span<const char> field);

// The UTF-8 text of a fixed-width field when its bytes are plain code-page-932 text, a
// terminator and nothing but zeros after it, and encoding that text gives back the same bytes.
// Otherwise none: such a field can only be carried as its bytes.
std::optional<std::string> plainText(std::span<const char> field);

// The text up to the terminator for people to read; bytes that start no valid character show
// as U+FFFD.
QString readableText(std::span<const char> field);

// The text on one line and without ambiguity: line breaks, tabs and other control characters
// as \n, \r, \t, \xNN, and a backslash as \\, so that "C:\new" and a line break differ.
QString oneLine(const QString& text);
// The same between double quotes, with a quote inside as \".
QString quoted(const QString& text);
// How every message and line names a train: `train 3 ("name")`, the name quoted as above.
QString trainLabel(qint64 index, const QString& name);

// Lower-case hex of all bytes, and back (none when `hex` is not exactly `size` bytes of hex).
std::string toHex(std::span<const char> bytes);
std::optional<std::string> fromHex(const QString& hex, std::size_t size);

// The field bytes of `text` in a field of `width` bytes: the text, its terminator, zeros. On
// failure, `error` says why (a character without code-page-932 form, too long, a NUL inside).
// A text that code page 932 gives back otherwise (a one-way look-alike, U+FEFF) is taken in the
// form it gives back, as the editor's typing takes it; `note`, when given, then says what changed.
std::optional<std::string> fieldBytes(const QString& text, std::size_t width, QString& error,
                                      QString* note = nullptr);

} // namespace zq::cli
