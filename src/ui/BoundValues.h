#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zq::ui {

// What each exchanged control of the editor window showed when it was last read (by the
// read-back's check or by its own handler) or written (by a display, from the train just
// before). Numbers are unsigned 32-bit, selection indexes signed (-1: nothing selected), texts
// code-page-932 bytes. Construction values are the window's before its initialization.
struct BoundValues {
    std::uint32_t minCars = 0;
    std::uint32_t maxCars = 0;
    std::uint32_t standardCars = 0;
    std::array<std::uint32_t, 7> imageNumber{}; // car slots 0..6
    std::int32_t formation = -1;
    std::uint32_t pattern = 0;
    std::string lighting;
    std::string light;
    std::string body;
    std::int32_t company = -1;
    std::int32_t type = -1;
    std::string imageFolder;
    std::uint32_t reverseNumber = 0;
    std::uint32_t trainId = 0;
    std::string nameJa;
    std::uint32_t hornSound = 0;
    std::uint32_t startSound = 0;
    std::uint32_t brakeSound = 0;
    std::uint32_t driveSound = 0;
    std::int32_t carPosition = -1;
    std::string nameEn;

    bool operator==(const BoundValues&) const = default;
};

} // namespace zq::ui
