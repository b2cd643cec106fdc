#pragma once

#include "model/TrainRecord.h"

#include <array>
#include <cstddef>

namespace zq {

// The train block, region by region: the one description of where each field of a record lies
// in its 3660 bytes. The block reader and writer and the command-line tool's JSON, CSV, diff and
// check all walk it, so a field cannot be forgotten or placed twice.
//
// The walk hands the visitor each region with its name, its offset in the block and, for a
// field, a pointer to the record member it holds:
//   word(offset, value)                       a fixed 32-bit word (the lead words)
//   zero(offset, size)                        bytes that are always zero
//   number(name, offset, int32 member)        a 32-bit little-endian field
//   perCar(name, offset, PerCar member)       seven 32-bit values, lead car first
//   text(name, offset, TextField member)      a fixed-width text, all its bytes
//   table(name, offset, FormationTable member) six rows of seven 8-bit values, a row every
//                                             kFormationRowStride bytes
//   patterns(name, offset, patterns member)   the 20 car-image pattern entries, one every
//                                             kPatternStride bytes, each laid out by
//                                             visitPatternLayout
// Fields come in the order the tool shows them: block order, except that the two formation
// tables, which share their rows in the block, come one after the other.
inline constexpr std::size_t kFormationRowStride = 15;
inline constexpr std::size_t kPatternStride = 76;

template <class Visitor> constexpr void visitTrainLayout(Visitor& v) {
    using R = TrainRecord;
    v.word(0, 1);
    v.word(4, 0);
    v.number("trainType", 8, &R::trainType);
    v.number("company", 12, &R::company);
    v.number("trainId", 16, &R::trainId);
    v.number("startSound", 20, &R::startSound);
    v.number("driveSound", 24, &R::driveSound);
    v.number("hornSound", 28, &R::hornSound);
    v.number("brakeSound", 32, &R::brakeSound);
    v.number("minCars", 36, &R::minCars);
    v.number("maxCars", 40, &R::maxCars);
    v.number("standardCars", 44, &R::standardCars);
    v.number("speed", 48, &R::speed);
    v.number("fare", 52, &R::fare);
    v.perCar("capacity", 56, &R::capacity);
    v.perCar("runningCost", 84, &R::runningCost);
    v.perCar("price", 112, &R::price);
    v.text("nameJa", 140, &R::nameJa);
    v.text("nameEn", 172, &R::nameEn);
    v.zero(204, 64);
    v.text("descriptionJa", 268, &R::descriptionJa);
    v.text("descriptionEn", 684, &R::descriptionEn);
    v.text("imageFolder", 1100, &R::imageFolder);
    v.number("patternCount", 1124, &R::patternCount);
    v.zero(1128, 8);
    for (std::size_t row = 0; row < std::size_t(kFormations); ++row)
        v.zero(1136 + row * kFormationRowStride, 1);
    v.table("formationImage", 1137, &R::formationImage);
    v.table("formationReversed", 1144, &R::formationReversed);
    v.patterns("carPatterns", 1226, &R::carPatterns);
    v.zero(2746, 914);
}

// One car-image pattern entry, offsets from the entry's start.
template <class Visitor> constexpr void visitPatternLayout(Visitor& v) {
    using P = CarImagePattern;
    v.small("reverseNumber", 0, &P::reverseNumber);
    v.text("lighting", 1, &P::lighting);
    v.text("body", 25, &P::body);
    v.text("light", 49, &P::light);
    v.zero(73, 3);
}

namespace layout_check {

// Counts how often each byte of a block is described.
struct Coverage {
    std::array<int, 3660> times{};
    bool inside = true;

    constexpr void mark(std::size_t offset, std::size_t size) {
        for (std::size_t i = offset; i < offset + size; ++i) {
            if (i >= times.size()) {
                inside = false;
                return;
            }
            ++times[i];
        }
    }
    constexpr void word(std::size_t offset, int) { mark(offset, 4); }
    constexpr void zero(std::size_t offset, std::size_t size) { mark(offset, size); }
    template <class M, class C> constexpr void number(const char*, std::size_t o, M C::*) {
        mark(o, sizeof(M));
    }
    template <class M, class C> constexpr void small(const char*, std::size_t o, M C::*) {
        mark(o, sizeof(M));
    }
    template <class M, class C> constexpr void perCar(const char*, std::size_t o, M C::*) {
        mark(o, sizeof(M));
    }
    template <class M, class C> constexpr void text(const char*, std::size_t o, M C::*) {
        mark(o, std::tuple_size_v<M>);
    }
    template <class M, class C> constexpr void table(const char*, std::size_t o, M C::*) {
        for (std::size_t row = 0; row < std::tuple_size_v<M>; ++row)
            mark(o + row * kFormationRowStride, std::tuple_size_v<typename M::value_type>);
    }
    template <class M, class C> constexpr void patterns(const char*, std::size_t o, M C::*) {
        for (std::size_t e = 0; e < std::tuple_size_v<M>; ++e) {
            Coverage entry;
            visitPatternLayout(entry);
            for (std::size_t i = 0; i < kPatternStride; ++i)
                if (entry.times[i] != 0)
                    mark(o + e * kPatternStride + i, 1);
            inside = inside && entry.covers(kPatternStride);
        }
    }
    // Every byte of the first `size` described exactly once, and none beyond them.
    constexpr bool covers(std::size_t size) const {
        for (std::size_t i = 0; i < times.size(); ++i)
            if (times[i] != (i < size ? 1 : 0))
                return false;
        return inside;
    }
};

constexpr bool coversTheBlock() {
    Coverage c;
    visitTrainLayout(c);
    return c.covers(3660);
}

} // namespace layout_check

static_assert(layout_check::coversTheBlock(),
              "the train layout must describe each of the 3660 bytes of a block exactly once");

} // namespace zq
