#include "TrainList.h"

#include <new>

namespace zq {

TrainList::~TrainList() {
    for (TrainRecord* r : records_)
        r->~TrainRecord(); // the arena frees the memory
}

template <typename... Args> TrainRecord& TrainList::append(Args&&... args) {
    records_.reserve(records_.size() + 1);
    void* at = arena_.allocate();
    auto* record = new (at) TrainRecord(std::forward<Args>(args)...);
    records_.push_back(record);
    return *record;
}

TrainRecord& TrainList::appendNew() { return append(); }

TrainRecord& TrainList::appendCopy(const TrainRecord& source) { return append(source); }

void TrainList::reserve(std::size_t n) {
    records_.reserve(n);
    arena_.reserve(n - records_.size() > n ? 0 : n - records_.size());
}

TrainRecord* TrainList::find(std::int32_t index) const {
    if (records_.empty())
        return nullptr;
    if (index < 0)
        return records_.front();
    if (static_cast<std::size_t>(index) >= records_.size())
        return nullptr;
    return records_[static_cast<std::size_t>(index)];
}

} // namespace zq
