#include "SessionHarness.h"

#include "Fixtures.h"

namespace zq::test {

std::unique_ptr<TrainList> SessionTest::writeTrainData(const QString& file, int count) {
    auto list = richList(count);
    EXPECT_EQ(saveTrainDataFile(file, *list), FileStatus::Ok);
    return list;
}

void SessionTest::loadTrains(int count, const QString& name) {
    writeTrainData(path(name), count);
    ed.load(path(name));
    ASSERT_EQ(ed.session.list->count(), count);
    ed.prompts.clearLog();
}

} // namespace zq::test
