#include "TrainList.h"

#include <algorithm>
#include <new>

namespace zq {

TrainList::~TrainList() {
    for (TrainRecord* r : records_)
        r->~TrainRecord(); // the arena frees the memory
}

template <typename... Args> TrainRecord& TrainList::append(Args&&... args) {
    // Room first, so that the push below cannot throw and leave the record unowned; growth
    // stays geometric, so appending one train at a time is linear.
    if (records_.size() == records_.capacity())
        records_.reserve(std::max<std::size_t>(16, records_.capacity() * 2));
    void* at = arena_.allocate();
    auto* record = new (at) TrainRecord(std::forward<Args>(args)...);
    records_.push_back(record);
    return *record;
}

TrainRecord& TrainList::appendNew() {
    return append();
}

TrainRecord& TrainList::appendCopy(const TrainRecord& source) {
    return append(source);
}

void TrainList::reserve(std::size_t n) {
    if (n <= records_.size())
        return;
    arena_.reserve(n - records_.size());
    records_.reserve(n);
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
