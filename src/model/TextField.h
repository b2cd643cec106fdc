#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace zq {

// A fixed-width code-page-932 text of a train record. Bytes after the terminator are data too:
// they travel unchanged through copying, reading and writing.
template <std::size_t N> using TextField = std::array<char, N>;

// The text up to its terminator, never more than the field's width (a full field has none).
template <std::size_t N> std::string textOf(const TextField<N>& field) {
    const auto end = std::find(field.begin(), field.end(), '\0');
    return std::string(field.begin(), end);
}

// Writes the first N bytes of `text` and a terminator when there is room for one; the bytes
// after the terminator keep their contents. A text of N bytes or more fills the field.
template <std::size_t N> void writeText(TextField<N>& field, std::string_view text) {
    const std::size_t n = std::min(text.size(), N);
    std::copy_n(text.begin(), n, field.begin());
    if (n < N)
        field[n] = '\0';
}

// Clears the whole field, then writes the text as writeText does.
template <std::size_t N> void replaceText(TextField<N>& field, std::string_view text) {
    field.fill('\0');
    writeText(field, text);
}

} // namespace zq
