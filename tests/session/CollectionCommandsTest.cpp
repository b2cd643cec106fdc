// Managing the collection: trains added from files, deleted, moved; a file handed over by the
// user; find. The list, the list box, the count label, the selection and `current` in step.
#include "ChildProcess.h"
#include "Fixtures.h"
#include "SessionHarness.h"
#include "formats/Cp932.h"

#include <QFile>

namespace zq::test {
namespace {

// Every test starts from a loaded file of three trains. expectInStep() compares the list box,
// count label and current record with the list after each command.
class CollectionCommands : public SessionTest {
  protected:
    void SetUp() override { loadTrains(3); }
    // The list box, the count label and `current` agree with the list.
    void expectInStep() const {
        const TrainList& list = *ed.doc.list();
        // This is an ASSERT because the loop below indexes the list box by the list's count, and a
        // shorter list box would be read out of range.
        ASSERT_EQ(ed.window.listBox.lineCount(), list.count());
        for (std::int32_t i = 0; i < list.count(); ++i)
            EXPECT_EQ(ed.window.listBox.lines[std::size_t(i)], textOf(list.find(i)->nameJa))
                << "line " << i;
        EXPECT_EQ(ed.window.countLabel, countText(list.count()));
        // Compared by pointer: the current record must be the very object at the selected index,
        // not an equal copy.
        EXPECT_EQ(ed.doc.current(), list.find(ed.window.listBox.selected));
    }
    std::string line(int i) const { return ed.window.listBox.lines[std::size_t(i)]; }
    // This is the title of the fixture's loaded file with the dirty mark appended.
    static QString dirtyTitle() { return fileTitle(QStringLiteral("TrainData.dat")) + " *"; }
};

TEST_F(CollectionCommands, AddAppendsTheReadableFilesInTheOrderChosen) {
    ed.select(1);
    const TrainRecord* shown = ed.doc.current();
    writeTrainData(path(QStringLiteral("two.dat")), 2);
    const TrainRecord single = richRecord(40);
    writeAll(path(QStringLiteral("one.ZQT")), blockBytes(single));
    // These are the first 100 bytes of a valid block, too short to be read as a train.
    writeAll(path(QStringLiteral("short.zqt")), blockBytes(single).left(100));
    writeTrainData(path(QStringLiteral("misnamed.zqt")), 1); // read as one would be a garbage train
    const std::string firstOfTwo = textOf(richList(2)->find(0)->nameJa);

    // Gives one message with no fixed text; its contents are checked afterwards from the prompt
    // log.
    ed.prompts
        .expectOpenFiles({path(QStringLiteral("two.dat")), path(QStringLiteral("gone.dat")),
                          path(QStringLiteral("one.ZQT")), path(QStringLiteral("short.zqt")),
                          path(QStringLiteral("misnamed.zqt"))})
        .expectMessage();
    ed.session.addTrainsFromFiles();

    // 3 loaded + 2 from two.dat + 1 from one.ZQT = 6. The three failed files add nothing. Trains
    // are appended in the dialog's order, so index 3 is two.dat's first train and index 5 is the
    // single train.
    ASSERT_EQ(ed.doc.list()->count(), 6);
    EXPECT_EQ(line(3), firstOfTwo);
    EXPECT_EQ(blockBytes(*ed.doc.list()->find(5)), blockBytes(single));
    EXPECT_EQ(ed.window.listBox.selected, 1); // as after New train
    // The same record object is still current, so appending did not replace the train being shown.
    EXPECT_EQ(ed.doc.current(), shown);
    expectInStep();
    EXPECT_TRUE(ed.doc.dirty());
    EXPECT_EQ(ed.window.title, dirtyTitle());
    // The open dialog is asked to accept only files that exist.
    const PromptRecord dialog = ed.prompts.log(PromptKind::OpenFiles).at(0);
    EXPECT_TRUE(dialog.request.fileMustExist);
    const QString message = ed.prompts.log(PromptKind::Message).at(0).text;
    EXPECT_TRUE(message.contains(QStringLiteral("gone.dat")));
    EXPECT_TRUE(message.contains(QStringLiteral("short.zqt")));
    EXPECT_TRUE(message.contains(QStringLiteral("misnamed.zqt")));
    // The message lists only the files that failed; a file that was read is not named.
    EXPECT_FALSE(message.contains(QStringLiteral("two.dat")));
}

// Both rounds run on the same editor, so the second round also shows that the first left the list,
// dirty flag and undo history untouched.
TEST_F(CollectionCommands, AddWithNothingReadableOrCancelledChangesNothing) {
    for (const bool cancelled : {true, false}) {
        if (cancelled)
            ed.prompts.expectOpenFiles({});
        else
            ed.prompts.expectOpenFiles({path(QStringLiteral("gone.zqt"))})
                .expectMessage(QStringLiteral("次のファイルは読み込めませんでした。列車は追加されて"
                                              "いません:\ngone.zqt"));
        // An empty selection from the dialog stands for Cancel and produces no message. An
        // unreadable file produces the message but no change.
        ed.session.addTrainsFromFiles();
        EXPECT_EQ(ed.doc.list()->count(), 3);
        expectInStep();
        EXPECT_FALSE(ed.doc.dirty());
        EXPECT_FALSE(ed.doc.canUndo());
    }
}

// The files trains are added from are only read, so read-only ones serve as well. Runs as an
// unprivileged user, since root ignores permission bits.
TEST_F(CollectionCommands, AddReadsReadOnlyFiles) {
    const QString dat = path(QStringLiteral("ro.dat"));
    const QString zqt = path(QStringLiteral("ro.zqt"));
    writeTrainData(dat, 2);
    const TrainRecord single = richRecord(41);
    writeAll(zqt, blockBytes(single));
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    for (const QString& f : {dat, zqt})
        QFile::setPermissions(f, readOnly);
    // The owner keeps write access so the temporary folder can still be removed. Every other user
    // can only read and enter it, so the child, running as nobody, reads files it cannot write.
    QFile::setPermissions(dir.path(), readOnly | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ExeGroup | QFileDevice::ExeOther);
    // The child reports failures as bits in its return value: 1 for prompts not consumed, 2 for
    // trains not added as expected.
    const int failed = runInChild({.asNobody = true}, [&] {
        // Inside the child, failures are reported only through the return code, not by the prompt
        // harness's check on destruction.
        ed.prompts.checkLeftoversOnDestruction(false);
        ed.prompts.expectOpenFiles({dat, zqt});
        ed.session.addTrainsFromFiles();
        const TrainList& list = *ed.doc.list();
        const bool added = list.count() == 6 && blockBytes(*list.find(5)) == blockBytes(single);
        return (ed.prompts.allConsumed() ? 0 : 1) | (added ? 0 : 2);
    });
    EXPECT_EQ(failed, 0);
}

// A file whose trains fit in memory once but not twice over: read, they cannot be copied into
// the document. The file is named as unreadable and the document keeps what it held.
TEST_F(CollectionCommands, AddOfTrainsThatDoNotFitInMemoryChangesNothing) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit allows";
#endif
    const QString big = path(QStringLiteral("big.dat"));
    constexpr int kTrains = 20000; // about 73 MB of records
    writeTrainData(big, kTrains);
    const int failed = runInChild({}, [&] {
        ed.prompts.checkLeftoversOnDestruction(false);
        // The limit is 1.5 times the records' size: room for the trains once as read, but not for
        // the second copy the document needs.
        limitAddressSpace(qint64(kTrains) * qint64(sizeof(TrainRecord)) * 3 / 2);
        ed.prompts.expectOpenFiles({big}).expectMessage();
        ed.session.addTrainsFromFiles();
        const auto messages = ed.prompts.log(PromptKind::Message);
        const bool named =
            !messages.empty() && messages[0].text.contains(QStringLiteral("big.dat"));
        // Bits: 1 means prompts not consumed, 2 means the count changed, 4 means the list box
        // changed or the document turned dirty, 8 means the message does not name the file.
        return (ed.prompts.allConsumed() ? 0 : 1) | (ed.doc.list()->count() == 3 ? 0 : 2) |
               (ed.window.listBox.lineCount() == 3 && !ed.doc.dirty() ? 0 : 4) | (named ? 0 : 8);
    });
    EXPECT_EQ(failed, 0);
}

// `selected` of -1 means no line is selected. A set `message` means the command refuses with that
// message instead of asking the question.
struct DeleteCase {
    const char* name;
    int selected;
    Answer answer;
    int countAfter;
    int selectedAfter;
    std::optional<QString> message;
};

TEST_F(CollectionCommands, DeleteAtTheEndsWithTheQuestionAndItsRefusals) {
    const QString noSelection = QStringLiteral("列車が選択されていません");
    const DeleteCase cases[] = {
        {"first line", 0, Answer::Yes, 2, 0, std::nullopt},
        {"last line", 2, Answer::Yes, 2, 1, std::nullopt},
        {"answered No", 1, Answer::No, 3, 1, std::nullopt},
        {"no line selected", -1, Answer::Yes, 3, -1, noSelection},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        ed.doc.markSaved(); // no question before the next load
        loadTrains(3);
        ed.select(c.selected);
        const std::string next = c.selected >= 0 && c.selected < 2 ? line(c.selected + 1) : "";
        if (c.message) {
            ed.prompts.expectMessage(*c.message);
        } else {
            // The question names the train by its list line decoded from CP932 bytes, leniently so
            // that undecodable bytes still give text.
            const QString name = cp932::decodeLenient(line(c.selected));
            ed.prompts.expectQuestion(c.answer,
                                      QStringLiteral("列車「%1」を削除しますか？").arg(name));
        }
        ed.session.deleteTrain();
        EXPECT_EQ(ed.doc.list()->count(), c.countAfter);
        EXPECT_EQ(ed.window.listBox.selected, c.selectedAfter);
        expectInStep();
        // Only an actual removal, which leaves 2 trains, makes the document dirty. A No answer or
        // a refusal leaves it clean.
        EXPECT_EQ(ed.doc.dirty(), c.countAfter == 2);
        if (c.selected == 0) {
            EXPECT_EQ(line(0), next); // the line that took its place is shown
        }
    }
}

// Two confirmed deletes at selection 0 take the list from 3 trains to 1. The third delete is
// refused with a message and asks no question.
TEST_F(CollectionCommands, TheLastTrainCannotBeDeleted) {
    ed.select(0);
    for (int i = 0; i < 2; ++i) {
        ed.prompts.expectQuestion(Answer::Yes);
        ed.session.deleteTrain();
    }
    ed.prompts.expectMessage(QStringLiteral("最後の列車は削除できません"));
    ed.session.deleteTrain();
    EXPECT_EQ(ed.doc.list()->count(), 1);
    EXPECT_EQ(ed.window.listBox.selected, 0);
    expectInStep();
}

TEST_F(CollectionCommands, MoveSwapsWithTheNeighbourAndStopsAtTheEnds) {
    const std::string names[] = {line(0), line(1), line(2)};
    struct Case {
        int selected, delta;
        std::array<int, 3> order;
        int selectedAfter;
    };
    const Case cases[] = {{0, -1, {0, 1, 2}, 0},
                          {2, +1, {0, 1, 2}, 2},
                          {0, +1, {1, 0, 2}, 1},
                          {2, -1, {0, 2, 1}, 1},
                          {-1, +1, {0, 1, 2}, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.selected << " by " << c.delta);
        ed.doc.markSaved();
        loadTrains(3);
        ed.select(c.selected);
        ed.session.moveTrain(c.delta);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(line(i), names[c.order[std::size_t(i)]]);
        EXPECT_EQ(ed.window.listBox.selected, c.selectedAfter);
        expectInStep();
        // A move at either end, or with nothing selected, leaves the order as it was and must not
        // count as an edit.
        const bool moved = c.order != std::array<int, 3>{0, 1, 2};
        EXPECT_EQ(ed.doc.dirty(), moved);
        EXPECT_EQ(ed.doc.canUndo(), moved);
    }
    // Moving never prompts, not even when there is nothing to move.
    EXPECT_TRUE(ed.prompts.log().empty());
}

TEST_F(CollectionCommands, OpenFileOnADirtyDocumentFollowsTheAnswer) {
    const QString other = path(QStringLiteral("Other.dat"));
    writeTrainData(other, 5);
    const QString saved = path(QStringLiteral("Saved.dat"));
    for (const Answer answer : {Answer::Cancel, Answer::No, Answer::Yes}) {
        SCOPED_TRACE(int(answer));
        // Marking the document saved before reloading keeps the load from asking about the
        // previous round's edits.
        ed.doc.markSaved();
        loadTrains(3);
        ed.edit();
        ed.prompts.expectQuestion(answer, kReplaceQuestion);
        if (answer == Answer::Yes)
            ed.prompts.expectSaveFile(saved);
        ed.session.openFile(other);
        EXPECT_TRUE(ed.prompts.allConsumed());
        // Cancel keeps the three edited trains. No discards them, and Yes saves them first; in
        // both cases Other.dat's five trains are then loaded.
        EXPECT_EQ(ed.doc.list()->count(), answer == Answer::Cancel ? 3 : 5);
        EXPECT_EQ(ed.doc.dirty(), answer == Answer::Cancel);
        EXPECT_EQ(ed.window.title,
                  answer == Answer::Cancel ? dirtyTitle() : fileTitle(QStringLiteral("Other.dat")));
        if (answer != Answer::Cancel) {
            EXPECT_EQ(ed.session.datPath(), other);
        }
    }
    // Saved.dat is written only in the Yes round, with the three loaded trains: 12 bytes plus 3660
    // per train.
    EXPECT_EQ(readAll(saved).size(), 12 + 3 * 3660);
}

TEST_F(CollectionCommands, OpenFileImportsAZqtOfAnyCaseAndReportsAnUnreadableOne) {
    const QString zqt = path(QStringLiteral("One.Zqt"));
    writeAll(zqt, blockBytes(richRecord(9)));
    ed.session.openFile(zqt);
    ASSERT_EQ(ed.doc.list()->count(), 1);
    EXPECT_EQ(blockBytes(*ed.doc.current()), blockBytes(richRecord(9)));
    // Opening a .zqt imports it as a one-train document and records it as the zqt path.
    EXPECT_EQ(ed.session.zqtPath(), zqt);
    EXPECT_EQ(ed.window.title, fileTitle(QStringLiteral("One.Zqt")));

    // A missing file is reported as the open error followed by its path. The open command reports
    // it, and the document and title stay as they were.
    ed.prompts.expectMessage(kOpenError + QStringLiteral("\n") +
                             path(QStringLiteral("missing.dat")));
    ed.session.openFile(path(QStringLiteral("missing.dat")));
    EXPECT_EQ(ed.doc.list()->count(), 1);
    EXPECT_EQ(ed.window.title, fileTitle(QStringLiteral("One.Zqt")));
}

// A train data file named ".zqt": handed over by its name it is refused, as adding trains and
// the tool refuse it; the import command reads whatever file it is given as one train, the
// first block's worth of bytes.
TEST_F(CollectionCommands, ATrainDataFileNamedZqtIsRefusedByNameAndImportedAsOneTrain) {
    const QString misnamed = path(QStringLiteral("misnamed.zqt"));
    writeTrainData(misnamed, 2);
    ed.prompts.expectMessage(kOpenError + QStringLiteral("\n") + misnamed);
    EXPECT_FALSE(ed.session.openFile(misnamed));
    EXPECT_TRUE(ed.prompts.allConsumed());
    EXPECT_EQ(ed.doc.list()->count(), 3);
    EXPECT_EQ(ed.window.title, fileTitle(QStringLiteral("TrainData.dat")));
    EXPECT_TRUE(ed.session.zqtPath().isEmpty());

    ed.prompts.expectOpenFile(misnamed);
    ed.session.importCommand();
    ASSERT_EQ(ed.doc.list()->count(), 1);
    // These bytes begin at the start of the data file, not at its first block, so the decoded
    // record differs from the file's first train, as the next checks show.
    const QByteArray head = readAll(misnamed).left(kTrainBlockSize);
    TrainRecord shifted;
    readTrainBlock(
        ConstBlockSpan(reinterpret_cast<const unsigned char*>(head.constData()), kTrainBlockSize),
        shifted);
    EXPECT_EQ(*ed.doc.current(), shifted);
    EXPECT_NE(*ed.doc.current(), *richList(1)->find(0)); // not the file's first train
    EXPECT_EQ(ed.session.zqtPath(), misnamed);
}

// Names are matched without regard to case, in both the English and Japanese fields. "express"
// matches trains 0 and 2, so Find Next goes 0 → 2 → 0.
TEST_F(CollectionCommands, FindWrapsAroundAndReportsNoMatch) {
    auto list = richList(3);
    writeText(list->find(0)->nameEn, "Limited Express");
    writeText(list->find(1)->nameJa, *cp932::encode(QStringLiteral("特急はやて")));
    writeText(list->find(2)->nameEn, "EXPRESS local");
    writeAll(path(QStringLiteral("find.dat")),
             trainDataBytes(3, blockBytes(*list->find(0)) + blockBytes(*list->find(1)) +
                                   blockBytes(*list->find(2))));
    ed.load(path(QStringLiteral("find.dat")));
    ed.prompts.clearLog();

    ed.prompts.expectText(QStringLiteral("express")); // from the first: none selected
    ed.session.findCommand();
    EXPECT_EQ(ed.window.listBox.selected, 0);
    ed.session.findNextCommand();
    EXPECT_EQ(ed.window.listBox.selected, 2);
    ed.session.findNextCommand(); // wraps around
    EXPECT_EQ(ed.window.listBox.selected, 0);
    ed.prompts.expectText(QStringLiteral("はやて"));
    ed.session.findCommand();
    EXPECT_EQ(ed.window.listBox.selected, 1);
    // The text prompt opens with the previous search text.
    EXPECT_EQ(ed.prompts.log(PromptKind::Text).back().initial, QStringLiteral("express"));

    // A search with no match shows a message and leaves the selection, the current record and the
    // undo history unchanged.
    ed.prompts.expectText(QStringLiteral("none")).expectMessage();
    ed.session.findCommand();
    EXPECT_EQ(ed.window.listBox.selected, 1);
    EXPECT_EQ(ed.doc.current(), ed.doc.list()->find(1));
    EXPECT_FALSE(ed.doc.dirty());
    EXPECT_FALSE(ed.doc.canUndo());
}

TEST_F(SessionTest, FindNextBeforeAnySearchAsks) {
    // With no earlier search, Find Next falls back to asking for the text; nullopt answers that
    // prompt with Cancel.
    ed.prompts.expectText(std::nullopt);
    ed.session.findNextCommand();
    EXPECT_TRUE(ed.prompts.allConsumed());
}

} // namespace
} // namespace zq::test
