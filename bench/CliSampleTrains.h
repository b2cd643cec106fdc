#pragma once

// The trains of the command-line tool's benchmarks: like the game's, so that the dump and the
// build meet the texts, numbers and kept bytes that real files hold.
#include "formats/TrainBlock.h"
#include "model/TextField.h"
#include "model/TrainRecord.h"

#include <string>

namespace zq::bench {

// A train like the game's: Japanese names and description, a few car-image patterns, and now
// and then bytes after a terminator, which the JSON carries as hex.
inline zq::TrainRecord sampleRecord(int i) {
    zq::TrainRecord r;
    r.speed = 80 + i % 200;
    r.fare = i % 500;
    r.trainType = i % 9;
    r.company = i % 36;
    for (int p = 0; p < zq::kCarPositions; ++p) {
        r.capacity[std::size_t(p)] = 100 + p;
        r.price[std::size_t(p)] = 120000 + i;
        r.runningCost[std::size_t(p)] = 900 + p;
    }
    zq::writeText(r.nameJa, "\x97\xf1\x8e\xd4" + std::to_string(i)); // 列車
    zq::writeText(r.nameEn, "Train " + std::to_string(i));
    zq::writeText(r.descriptionJa, "\x90\xe0\x96\xbe\x95\xb6\x82\xc5\x82\xb7\x81\x42\n"
                                   "\x93\xf1\x8d\x73\x96\xda"); // 説明文です。/ 二行目
    zq::writeText(r.imageFolder, "train" + std::to_string(i % 1000));
    for (int e = 0; e < 3; ++e) {
        zq::writeText(r.carPatterns[std::size_t(e)].body, "body" + std::to_string(e));
        zq::writeText(r.carPatterns[std::size_t(e)].light, "light");
    }
    if (i % 10 == 0)
        r.nameEn[30] = 'x'; // a leftover byte after the terminator
    return r;
}

} // namespace zq::bench
