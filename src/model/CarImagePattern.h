#pragma once

#include "model/TextField.h"

#include <cstdint>

namespace zq {

// One of a train's 20 car-image pattern entries.
struct CarImagePattern {
    std::int8_t reverseNumber = 0;
    TextField<24> lighting{};
    TextField<24> body{};
    TextField<24> light{};

    bool operator==(const CarImagePattern&) const = default;
};

} // namespace zq
