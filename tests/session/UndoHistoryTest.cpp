// The parts under undo: the list taking records out of its order and putting them back, and the
// history's rule for the dirty state.
#include "session/UndoHistory.h"
#include "model/TrainList.h"
#include "session/UndoSteps.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

std::vector<std::int32_t> speeds(const TrainList& list) {
    std::vector<std::int32_t> out;
    for (std::int32_t i = 0; i < list.count(); ++i)
        out.push_back(list.find(i)->speed);
    return out;
}

TEST(TrainListOrder, DetachAttachAndMoveKeepTheRecordsInPlace) {
    TrainList list;
    for (int i = 0; i < 4; ++i)
        list.appendNew().speed = i;
    TrainRecord* second = list.find(1);
    EXPECT_EQ(list.detach(1), second);
    EXPECT_EQ(speeds(list), (std::vector<std::int32_t>{0, 2, 3}));
    EXPECT_EQ(list.detach(3), nullptr);
    EXPECT_EQ(list.detach(-1), nullptr);
    list.attach(3, second); // at the end
    EXPECT_EQ(speeds(list), (std::vector<std::int32_t>{0, 2, 3, 1}));
    EXPECT_EQ(list.find(3), second);
    list.attach(0, second); // not detached: nothing happens
    EXPECT_EQ(list.count(), 4);
    list.move(0, 3);
    EXPECT_EQ(speeds(list), (std::vector<std::int32_t>{2, 3, 1, 0}));
    list.move(3, 1);
    EXPECT_EQ(speeds(list), (std::vector<std::int32_t>{2, 0, 3, 1}));
    list.move(0, 4); // outside: nothing happens
    EXPECT_EQ(speeds(list), (std::vector<std::int32_t>{2, 0, 3, 1}));
    list.detach(0); // a record left detached goes with the list
}

std::unique_ptr<UndoStep> step(bool marks) {
    return std::make_unique<InsertLinesStep>(0, std::vector<TrainRecord*>{}, marks);
}

// One case per line: the moves, then whether the document is dirty.
TEST(UndoHistoryDirty, FollowsTheSavedPoint) {
    struct Case {
        const char* moves; // m: marking step, n: non-marking step, u: undo, r: redo, s: save
        bool dirty;
    };
    const Case cases[] = {
        {"", false},
        {"n", false},
        {"m", true},
        {"mu", false},
        {"mur", true},
        {"msu", true},
        {"msur", false},
        {"msum", true},
        {"msumu", true},
        {"mnsuun", true},
        {"msuum", true},
        {"mmsuuur", true},
        {"ms", false},
        {"msuurr", false},
        // A step that does not mark, taken back or done again across the save: the document
        // differs from the file.
        {"nsu", true},
        {"nsur", false},
        {"nsun", true},
        {"nnsuun", true},
        {"nusr", true},
        {"nnsuur", true},
        {"nn", false},
        {"nnsu", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moves);
        UndoHistory h;
        for (const char* m = c.moves; *m; ++m) {
            switch (*m) {
            case 'm':
            case 'n':
                h.push(step(*m == 'm'));
                break;
            case 'u':
                h.undo();
                break;
            case 'r':
                h.redo();
                break;
            case 's':
                h.markSaved();
                break;
            }
        }
        EXPECT_EQ(h.dirty(), c.dirty);
    }
}

std::unique_ptr<RecordSwapStep> typed(FieldKey key, std::int32_t line, bool typing = true) {
    return std::make_unique<RecordSwapStep>(line, std::make_unique<TrainRecord>(), key, typing);
}

TEST(UndoHistoryTyping, OneStepPerFieldAndTrainWhileOpen) {
    UndoHistory h;
    h.push(typed({EditedField::Speed, 0}, 2));
    ASSERT_NE(h.openStep(), nullptr);
    EXPECT_TRUE(h.openStep()->merge(*typed({EditedField::Speed, 0}, 2)));
    EXPECT_FALSE(h.openStep()->merge(*typed({EditedField::Speed, 0}, 1)));
    EXPECT_FALSE(h.openStep()->merge(*typed({EditedField::Fare, 0}, 2)));
    EXPECT_FALSE(h.openStep()->merge(*typed({EditedField::Capacity, 1}, 2)));
    EXPECT_FALSE(h.openStep()->merge(*typed({EditedField::Speed, 0}, 2, false)));
    h.closeTyping();
    EXPECT_EQ(h.openStep(), nullptr);
    h.push(typed({EditedField::TrainType, 0}, 2, false)); // a pick is a step of its own
    EXPECT_EQ(h.openStep(), nullptr);
}

} // namespace
} // namespace zq
