#pragma once

#include "session/TrainDocument.h"
#include "session/TrainRows.h"

namespace zq::ui {

// The lines of the document, read where they are.
class DocumentRows final : public TrainRows {
  public:
    explicit DocumentRows(const TrainDocument& document) : document_(document) {}
    std::int32_t count() const override { return document_.list() ? document_.list()->count() : 0; }
    const TrainRecord& train(std::int32_t line) const override {
        return *document_.list()->find(line);
    }

  private:
    const TrainDocument& document_;
};

} // namespace zq::ui
