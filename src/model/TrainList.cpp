#include "model/TrainList.h"

#include <algorithm>
#include <iterator>
#include <new>

namespace zq {

TrainList::~TrainList() {
    for (TrainRecord* r : records_)
        r->~TrainRecord(); // the arena frees the memory
    for (TrainRecord* r : detached_)
        r->~TrainRecord();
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

TrainRecord* TrainList::detach(std::int32_t index) {
    if (index < 0 || index >= count())
        return nullptr;
    // Room first, so that the record is never without an owner; growth stays geometric, so
    // taking back an append of many trains is linear.
    if (detached_.size() == detached_.capacity())
        detached_.reserve(std::max<std::size_t>(16, detached_.capacity() * 2));
    TrainRecord* record = records_[static_cast<std::size_t>(index)];
    records_.erase(records_.begin() + index);
    detached_.push_back(record);
    return record;
}

void TrainList::attach(std::int32_t index, TrainRecord* record) {
    // From the back: undo puts records back in the reverse order of their taking out, so the
    // record is the last one taken out, and putting back many trains stays linear.
    const auto it = std::find(detached_.rbegin(), detached_.rend(), record);
    if (it == detached_.rend() || index < 0 || index > count())
        return;
    records_.insert(records_.begin() + index, record);
    detached_.erase(std::next(it).base());
}

void TrainList::move(std::int32_t from, std::int32_t to) {
    if (from < 0 || from >= count() || to < 0 || to >= count() || from == to)
        return;
    const auto first = records_.begin();
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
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
