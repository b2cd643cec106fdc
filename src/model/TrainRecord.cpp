#include "model/TrainRecord.h"

namespace zq {

namespace {
// "-----新規列車-----" and "説明文がありません" in code page 932.
constexpr char kNewTrainName[] = "-----\x90\x56\x8b\x4b\x97\xf1\x8e\xd4-----";
constexpr char kNoDescription[] =
    "\x90\xe0\x96\xbe\x95\xb6\x82\xaa\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1";
} // namespace

TrainRecord::TrainRecord() {
    writeText(nameEn, "Unnamed");
    writeText(nameJa, kNewTrainName);
    writeText(descriptionJa, kNoDescription);
    writeText(descriptionEn, "English");
    for (auto& row : formationReversed)
        row[kCarPositions - 1] = 1; // the tail car is drawn reversed
}

} // namespace zq
