#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zq::cli {

// exactInteger for a text that is not plain digits: "1.0", "2E+2", "-0.0e5".
std::optional<std::int64_t> exactIntegerOfForm(std::string_view number);

// The value of a JSON number's text when that value is exactly a whole number that a 64-bit
// signed integer holds: "7", "-0", "1.0", "1.5e1" and "2E+2" are whole; "1.5", "1e-400" and
// "1.0000000000000001" are not, nor is a number beyond 64 bits. Nothing is rounded, as a
// conversion to a double would round "1.0000000000000001" to 1 and "1e-400" to 0.
// Plain digits with an optional minus and no leading zero, as dump writes every number, are
// read here at once: the reader asks for each of millions of numbers. Up to 18 digits cannot
// leave 64 bits; any other text goes to exactIntegerOfForm.
inline std::optional<std::int64_t> exactInteger(std::string_view number) {
    const std::size_t sign = !number.empty() && number[0] == '-' ? 1 : 0;
    const std::size_t digits = number.size() - sign;
    if (digits == 0 || digits > 18 || (number[sign] == '0' && digits > 1))
        return exactIntegerOfForm(number);
    std::int64_t value = 0;
    for (std::size_t i = sign; i < number.size(); ++i) {
        const unsigned digit = static_cast<unsigned char>(number[i]) - unsigned('0');
        if (digit > 9)
            return exactIntegerOfForm(number);
        value = value * 10 + std::int64_t(digit);
    }
    return sign ? -value : value;
}

} // namespace zq::cli
