#pragma once

#include "formats/TrainLayout.h"
#include "model/TrainRecord.h"

#include <span>
#include <type_traits>

namespace zq::cli {

// Visits every field of a record in the order of the train layout, by the record's field names:
// the JSON, CSV, diff, check and build code all see the fields the block reader and writer see,
// so none of them can forget one. `Record` is TrainRecord or const TrainRecord.
//
// The visitor provides:
//   number(name, int32&)           a 32-bit field
//   perCar(name, PerCar&)          the seven per-car values
//   text(name, span<char>)         a fixed-width text field, all its bytes
//   table(name, FormationTable&)   a formation image table (8-bit values)
//   patterns(name, array<CarImagePattern, 20>&)
// and for the fields of one car-image pattern entry (visitPatternFields):
//   small(name, int8&) and text(name, span<char>)
template <class Record, class Visitor> class FieldsOfLayout {
  public:
    FieldsOfLayout(Record& record, Visitor& visitor) : r_(record), v_(visitor) {}

    void word(std::size_t, std::int32_t) {}
    void zero(std::size_t, std::size_t) {}
    template <class M, class C> void number(const char* name, std::size_t, M C::*member) {
        v_.number(name, r_.*member);
    }
    template <class M, class C> void small(const char* name, std::size_t, M C::*member) {
        v_.small(name, r_.*member);
    }
    template <class M, class C> void perCar(const char* name, std::size_t, M C::*member) {
        v_.perCar(name, r_.*member);
    }
    template <class M, class C> void text(const char* name, std::size_t, M C::*member) {
        v_.text(name, std::span(r_.*member));
    }
    template <class M, class C> void table(const char* name, std::size_t, M C::*member) {
        v_.table(name, r_.*member);
    }
    template <class M, class C> void patterns(const char* name, std::size_t, M C::*member) {
        v_.patterns(name, r_.*member);
    }

  private:
    Record& r_;
    Visitor& v_;
};

template <class Record, class Visitor> void visitTrainFields(Record& r, Visitor& v) {
    FieldsOfLayout<Record, Visitor> fields(r, v);
    visitTrainLayout(fields);
}

template <class Pattern, class Visitor> void visitPatternFields(Pattern& p, Visitor& v) {
    FieldsOfLayout<Pattern, Visitor> fields(p, v);
    visitPatternLayout(fields);
}

} // namespace zq::cli
