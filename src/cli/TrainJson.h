#pragma once

#include "cli/FaultList.h"
#include "cli/JsonTree.h"
#include "cli/Output.h"
#include "cli/TrainReports.h"
#include "model/TrainList.h"

#include <QByteArray>
#include <QStringList>
#include <cstdio>
#include <memory>
#include <span>
#include <string>

namespace zq::cli {

// The version of the JSON form below, and the oldest that is still read: version 1 gave a text
// that a string cannot say as {"hex": "...", "text": "..."} in its place, which is still taken.
inline constexpr int kJsonFormatVersion = 2;
inline constexpr int kOldestJsonFormatVersion = 1;
// The key of a train's bytes of texts that a string cannot say.
inline constexpr char kTextBytesKey[] = "textBytes";

// Writes trains as JSON, losslessly:
//   {"formatVersion": 1, "trains": [ {train}, ... ]}
// Each train has every record field, in the order of the train block; numbers as JSON numbers
// (8-bit values signed), per-car values as arrays of 7, formation tables as 6 rows of 7, all 20
// car-image patterns. Every text field is a string: its text up to the terminator (a byte that
// starts no character as U+FFFD). When the string cannot say all the field's bytes (bytes after
// the terminator, no terminator, bytes that code page 932 cannot decode, a character in its
// second byte form), they are kept beside it, in the train's one "textBytes" object, as
// "path": "<hex of every byte of the field>".
class TrainJsonWriter {
  public:
    explicit TrainJsonWriter(Output& out);
    void add(const TrainRecord& record);
    void finish();

  private:
    Output& out_;
    bool first_ = true;
};

// The trains of a JSON document of the form above. Every field of every train must be there,
// nothing else may be, and each value must say exactly the bytes of its field. On failure,
// `errors` has one line per fault naming the train and the field.
// `in` is read a piece at a time; `size` is its length when known (-1 otherwise), for the
// progress line of a long read.
// `reports` is told of the trains taken (see TrainReports).
std::unique_ptr<TrainList> trainsFromJson(std::FILE* in, qint64 size, FaultList& errors,
                                          const TrainReports& reports = {});
std::unique_ptr<TrainList> trainsFromJson(const QByteArray& json, FaultList& errors);

// Reads one train given as a tree of the form above into a new record at the end of `list`
// (into none once `errors` holds a fault), adding each fault to `errors`, after `where` (the
// place of the train in a CSV, or nothing), and telling `reports` of a train taken.
void addTrainFromTree(const JsonTree& train, qint64 index, TrainList& list, FaultList& errors,
                      const QString& where = {}, const TrainReports& reports = {});

// A JSON value for one text field, as the writer gives it.
std::string textFieldJson(std::span<const char> field);

} // namespace zq::cli
