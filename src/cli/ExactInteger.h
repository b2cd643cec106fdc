#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zq::cli {

// The value of a JSON number's text when that value is exactly a whole number that a 64-bit
// signed integer holds: "7", "-0", "1.0", "1.5e1" and "2E+2" are whole; "1.5", "1e-400" and
// "1.0000000000000001" are not, nor is a number beyond 64 bits. Nothing is rounded, as a
// conversion to a double would round "1.0000000000000001" to 1 and "1e-400" to 0.
std::optional<std::int64_t> exactInteger(std::string_view number);

} // namespace zq::cli
