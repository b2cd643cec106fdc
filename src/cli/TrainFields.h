#pragma once

#include "TrainRecord.h"

#include <span>

namespace zq::cli {

// Visits every field of a record in the order the fields lie in the train block, by the
// record's field names. One list of fields serves the JSON, CSV, diff and build code, so none
// of them can forget a field. `Record` is TrainRecord or const TrainRecord.
//
// The visitor provides:
//   number(name, int32&)           a 32-bit field
//   perCar(name, PerCar&)          the seven per-car values
//   text(name, span<char>)         a fixed-width text field, all its bytes
//   table(name, FormationTable&)   a formation image table (8-bit values)
//   patterns(name, array<CarImagePattern, 20>&)
template <class Record, class Visitor> void visitTrainFields(Record& r, Visitor& v) {
    v.number("trainType", r.trainType);
    v.number("company", r.company);
    v.number("trainId", r.trainId);
    v.number("startSound", r.startSound);
    v.number("driveSound", r.driveSound);
    v.number("hornSound", r.hornSound);
    v.number("brakeSound", r.brakeSound);
    v.number("minCars", r.minCars);
    v.number("maxCars", r.maxCars);
    v.number("standardCars", r.standardCars);
    v.number("speed", r.speed);
    v.number("fare", r.fare);
    v.perCar("capacity", r.capacity);
    v.perCar("runningCost", r.runningCost);
    v.perCar("price", r.price);
    v.text("nameJa", std::span(r.nameJa));
    v.text("nameEn", std::span(r.nameEn));
    v.text("descriptionJa", std::span(r.descriptionJa));
    v.text("descriptionEn", std::span(r.descriptionEn));
    v.text("imageFolder", std::span(r.imageFolder));
    v.number("patternCount", r.patternCount);
    v.table("formationImage", r.formationImage);
    v.table("formationReversed", r.formationReversed);
    v.patterns("carPatterns", r.carPatterns);
}

// The fields of one car-image pattern entry, in block order. The visitor provides
// small(name, int8&) and text(name, span<char>).
template <class Pattern, class Visitor> void visitPatternFields(Pattern& p, Visitor& v) {
    v.small("reverseNumber", p.reverseNumber);
    v.text("lighting", std::span(p.lighting));
    v.text("body", std::span(p.body));
    v.text("light", std::span(p.light));
}

} // namespace zq::cli
