#include "cli/ExactInteger.h"

#include <charconv>
#include <string>

namespace zq::cli {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads digits from `at`; returns them.
std::string_view digitsAt(std::string_view text, std::size_t& at) {
    const std::size_t from = at;
    while (at < text.size() && isDigit(text[at]))
        ++at;
    return text.substr(from, at - from);
}

// The exponent's text as a number, kept within a range where a shift of the digits is decided.
std::optional<long> exponentOf(std::string_view text) {
    if (text.empty())
        return 0;
    long sign = 1;
    std::size_t at = 0;
    if (text[0] == '+' || text[0] == '-')
        sign = text[at++] == '-' ? -1 : 1;
    const std::string_view digits = digitsAt(text, at);
    if (digits.empty() || at != text.size())
        return std::nullopt;
    long value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        if (value > 100000) // far beyond any digit count a document can hold
            value = 100000;
    }
    return sign * value;
}

} // namespace

std::optional<std::int64_t> exactIntegerOfForm(std::string_view number) {
    std::size_t at = 0;
    const bool negative = at < number.size() && number[at] == '-';
    at += negative ? 1 : 0;
    std::string digits(digitsAt(number, at));
    if (digits.empty())
        return std::nullopt;
    long shift = 0; // the decimal point's place moves this many digits to the right
    if (at < number.size() && number[at] == '.') {
        ++at;
        const std::string_view fraction = digitsAt(number, at);
        if (fraction.empty())
            return std::nullopt;
        digits += fraction;
        shift = -long(fraction.size());
    }
    std::optional<long> exponent = 0;
    if (at < number.size() && (number[at] == 'e' || number[at] == 'E'))
        exponent = exponentOf(number.substr(at + 1));
    else if (at != number.size())
        return std::nullopt;
    if (!exponent)
        return std::nullopt;
    shift += *exponent;
    const std::size_t lead = digits.find_first_not_of('0');
    if (lead == std::string::npos)
        return 0; // zero in any form
    digits.erase(0, lead);
    if (shift < 0) {
        // The digits after the point must all be zeros.
        const std::size_t cut = std::size_t(-shift);
        if (cut >= digits.size())
            return std::nullopt; // non-zero digits lie after the point
        if (digits.find_first_not_of('0', digits.size() - cut) != std::string::npos)
            return std::nullopt;
        digits.resize(digits.size() - cut);
    } else {
        if (digits.size() + std::size_t(shift) > 19)
            return std::nullopt; // beyond 64 bits
        digits.append(std::size_t(shift), '0');
    }
    if (negative)
        digits.insert(0, 1, '-');
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

} // namespace zq::cli
