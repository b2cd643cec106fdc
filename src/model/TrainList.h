#pragma once

#include "model/RecordArena.h"
#include "model/TrainRecord.h"

#include <cstdint>
#include <vector>

namespace zq {

// The document: records in file order. Records never move in memory once made, so a reference
// to one stays valid while the list grows or is reordered; find() is constant time. A record
// taken out of the order (detach) stays owned by the list, so that it can be put back.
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

    // Takes the record at `index` out of the order; it stays alive until the list goes. None
    // for an index outside the list.
    TrainRecord* detach(std::int32_t index);
    // Puts a record detached from this list back at `index` (0..count()).
    void attach(std::int32_t index, TrainRecord* record);
    // Moves the record at `from` to `to`, the records between shifting by one.
    void move(std::int32_t from, std::int32_t to);

  private:
    template <typename... Args> TrainRecord& append(Args&&... args);

    RecordArena arena_{sizeof(TrainRecord), alignof(TrainRecord)};
    std::vector<TrainRecord*> records_;
    std::vector<TrainRecord*> detached_;
};

} // namespace zq
