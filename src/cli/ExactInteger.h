#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zq::cli {

// exactInteger for a text that is not plain digits: "1.0", "2E+2", "-0.0e5".
std::optional<std::int64_t> exactIntegerOfForm(std::string_view number);

// Whether a JSON number's text is exactly a whole number that a 64-bit signed integer holds,
// and that number in `value` (0 when it is not): "7", "-0", "1.0", "1.5e1" and "2E+2" are whole;
// "1.5", "1e-400" and "1.0000000000000001" are not, nor is a number beyond 64 bits. Nothing is
// rounded, as a conversion to a double would round "1.0000000000000001" to 1 and "1e-400" to 0.
// Plain digits with an optional minus and no leading zero, as dump writes every number, are
// read here at once: the reader asks for each of millions of numbers. Up to 18 digits cannot
// leave 64 bits; any other text goes to exactIntegerOfForm. (The value is given back through
// `value` rather than as an optional, which the compiler stored in two halves and loaded as
// one, a stall on every number.)
inline bool exactInteger(std::string_view number, std::int64_t& value) {
    const std::size_t sign = !number.empty() && number[0] == '-' ? 1 : 0;
    const std::size_t digits = number.size() - sign;
    const auto ofForm = [&] {
        const std::optional<std::int64_t> v = exactIntegerOfForm(number);
        value = v.value_or(0);
        return v.has_value();
    };
    if (digits == 0 || digits > 18 || (number[sign] == '0' && digits > 1))
        return ofForm();
    std::int64_t sum = 0;
    for (std::size_t i = sign; i < number.size(); ++i) {
        const unsigned digit = static_cast<unsigned char>(number[i]) - unsigned('0');
        if (digit > 9)
            return ofForm();
        sum = sum * 10 + std::int64_t(digit);
    }
    value = sign ? -sum : sum;
    return true;
}

} // namespace zq::cli
