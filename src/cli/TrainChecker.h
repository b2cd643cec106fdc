#pragma once

#include "model/TrainRecord.h"

#include <QString>
#include <functional>
#include <memory>

namespace zq::cli {

// The rules of the editor's own controls and of its save, applied to one train at a time: each
// value the editor would refuse or read differently is reported as one line
// `train I ("name"): field: what`. `check` prints them; `build` reports them on what it writes.
class TrainChecker {
  public:
    using Report = std::function<void(const QString& line)>;
    // `patternCount` false leaves out the pattern count, for trains whose count the save brings
    // up to date anyway.
    explicit TrainChecker(Report report, bool patternCount = true);
    ~TrainChecker();
    TrainChecker(const TrainChecker&) = delete;
    TrainChecker& operator=(const TrainChecker&) = delete;

    void check(qint64 index, const TrainRecord& record);
    qint64 findings() const;

  private:
    class Rules;
    std::unique_ptr<Rules> rules_;
};

} // namespace zq::cli
