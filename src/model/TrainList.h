#pragma once

#include "RecordArena.h"
#include "TrainRecord.h"

#include <cstdint>
#include <vector>

namespace zq {

// The document: records in file order, appended at the tail only. Records never move once made,
// so a reference to one stays valid while the list grows; find() is constant time.
class TrainList {
  public:
    TrainList() = default;
    TrainList(const TrainList&) = delete;
    TrainList& operator=(const TrainList&) = delete;
    virtual ~TrainList();

    TrainRecord& appendNew();
    // `source` may belong to this list.
    TrainRecord& appendCopy(const TrainRecord& source);
    // A negative index yields the first record (the list box's "no selection"); an index past
    // the end yields none.
    TrainRecord* find(std::int32_t index) const;
    std::int32_t count() const { return static_cast<std::int32_t>(records_.size()); }
    void reserve(std::size_t n);

  private:
    template <typename... Args> TrainRecord& append(Args&&... args);

    RecordArena arena_{sizeof(TrainRecord), alignof(TrainRecord)};
    std::vector<TrainRecord*> records_;
};

} // namespace zq
