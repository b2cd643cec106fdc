#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace zq::cli {

// Scans eight bytes at a time (one 64-bit word, bits of each byte tested at once), then the last
// few one at a time: a train's strings and the dump's indentation are a good part of what the
// reader passes over. Each stops at `end` at the latest.
class WordScan {
  public:
    // Past the spaces from `p`.
    static char* pastSpaces(char* p, const char* end) {
        if constexpr (std::endian::native == std::endian::little)
            for (; end - p >= 8; p += 8)
                if (const std::uint64_t other = load(p) ^ kOnes * ' ')
                    return p + std::countr_zero(other) / 8;
        while (p < end && *p == ' ')
            ++p;
        return p;
    }
    // Up to the first quote, backslash or control character from `p`.
    static char* plainInString(char* p, const char* end) {
        if constexpr (std::endian::native == std::endian::little)
            for (; end - p >= 8; p += 8) {
                const std::uint64_t word = load(p);
                // The lowest byte marked by each test is exact; bytes above it may be marked
                // by a borrow, and are not looked at.
                if (const std::uint64_t stop = zeroBytes(word ^ (kOnes * '"')) |
                                               zeroBytes(word ^ (kOnes * '\\')) |
                                               bytesBelow(word, 0x20))
                    return p + std::countr_zero(stop) / 8;
            }
        while (p < end && isPlainInString(*p))
            ++p;
        return p;
    }
    static bool isPlainInString(char c) {
        return c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20;
    }

  private:
    static constexpr std::uint64_t kOnes = 0x0101010101010101;
    static constexpr std::uint64_t kHighs = 0x8080808080808080;

    static std::uint64_t load(const char* p) {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        return word;
    }
    static std::uint64_t zeroBytes(std::uint64_t word) { return (word - kOnes) & ~word & kHighs; }
    // Bytes below `limit` (at most 0x80): a byte of 0x80 and above keeps its high bit in
    // `word`, so is not marked.
    static std::uint64_t bytesBelow(std::uint64_t word, unsigned limit) {
        return (word - kOnes * limit) & ~word & kHighs;
    }
};

} // namespace zq::cli
