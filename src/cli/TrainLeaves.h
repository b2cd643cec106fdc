#pragma once

#include "model/TrainRecord.h"

#include <span>
#include <string>
#include <vector>

namespace zq::cli {

// One single value of a record: a number or a text field.
struct Leaf {
    std::string name;
    bool isText = false;
    std::int32_t number = 0;
    std::span<const char> text;
};

enum class LeafNames {
    None, // values only: the fast way through many trains
    Json, // paths as in the JSON, counted from 0: "capacity[0]", "carPatterns[3].body"
};

// Every value of `record` in block order. Texts point into the record.
std::vector<Leaf> leavesOf(const TrainRecord& record, LeafNames names);

} // namespace zq::cli
