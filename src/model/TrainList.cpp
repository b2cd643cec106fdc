#include "TrainList.h"

namespace zq {

TrainRecord& TrainList::appendNew() {
    return *records_.emplace_back(std::make_unique<TrainRecord>());
}

TrainRecord& TrainList::appendCopy(const TrainRecord& source) {
    auto copy = std::make_unique<TrainRecord>(source); // before the vector may reallocate
    return *records_.emplace_back(std::move(copy));
}

TrainRecord* TrainList::find(std::int32_t index) const {
    if (records_.empty())
        return nullptr;
    if (index < 0)
        return records_.front().get();
    if (static_cast<std::size_t>(index) >= records_.size())
        return nullptr;
    return records_[static_cast<std::size_t>(index)].get();
}

} // namespace zq
