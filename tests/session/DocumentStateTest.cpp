// Title, dirty state, the save question and the commands that replace or close the document.
#include "SessionHarness.h"

#include "Fixtures.h"

#include <QFileInfo>

namespace zq::test {
namespace {

// A new editor shows one default train with no line selected, yet the current record is already
// that train, and it has been shown once.
TEST(DocumentState, StartsWithOneCleanDefaultTrain) {
    Editor ed;
    EXPECT_EQ(ed.window.title, kNewTitle);
    EXPECT_FALSE(ed.doc.dirty());
    EXPECT_EQ(ed.window.listBox.lines, std::vector<std::string>{kNewTrainName});
    EXPECT_EQ(ed.window.listBox.selected, -1);
    EXPECT_EQ(ed.window.countLabel, countText(1));
    ASSERT_NE(ed.doc.current(), nullptr);
    EXPECT_EQ(ed.doc.current(), ed.doc.list()->find(0));
    EXPECT_EQ(*ed.doc.current(), TrainRecord());
    EXPECT_EQ(ed.window.showTrainCalls, 1);
    EXPECT_TRUE(ed.session.datPath().isEmpty());
    EXPECT_TRUE(ed.session.zqtPath().isEmpty());
    EXPECT_TRUE(ed.prompts.log().empty());
}

TEST(DocumentState, TitleRulesAndDirtyMark) {
    Editor ed;
    ed.edit();
    EXPECT_EQ(ed.window.title, kNewTitle + QStringLiteral(" *"));
    ed.edit(); // a second edit adds no second mark
    EXPECT_EQ(ed.window.title, kNewTitle + QStringLiteral(" *"));
    EXPECT_EQ(ed.doc.windowTitle(), ed.window.title);

    ed.doc.setFileTitle(QStringLiteral("a.dat"));
    EXPECT_EQ(ed.window.title, kNewTitle + QStringLiteral(" *")); // the caller's markClean shows it
    ed.doc.markSaved();
    // The title is the caption, the file title and a trailing " - ". The dirty mark is added after
    // that.
    EXPECT_EQ(ed.window.title, QStringLiteral("ZqTrainDataｴﾃﾞｨﾀ - a.dat - "));
    ed.edit();
    EXPECT_EQ(ed.window.title, QStringLiteral("ZqTrainDataｴﾃﾞｨﾀ - a.dat -  *"));
}

// A view that stores back what it shows (the same values) makes no edit: only a real change
// of a field is one.
TEST(DocumentState, StoringWhatTheTrainHoldsLeavesTheDocumentClean) {
    Editor ed;
    // The count of title writes is captured so the test can show that storing unchanged values
    // does not rewrite the title.
    const int writes = ed.window.titleWrites;
    ed.doc.setSpeed(ed.doc.current()->speed);
    ed.doc.setNameEn(textOf(ed.doc.current()->nameEn));
    EXPECT_FALSE(ed.doc.dirty());
    EXPECT_FALSE(ed.doc.canUndo());
    EXPECT_EQ(ed.window.titleWrites, writes);

    // A display storing back what it shows, as a view could.
    ed.window.onShow = [&] { ed.doc.setSpeed(ed.doc.current()->speed); };
    // Adding a train and selecting it triggers onShow, which stores the speed back. The document
    // must still end up clean with the plain new title.
    ed.session.newTrain();
    ed.select(1);
    EXPECT_EQ(ed.doc.current(), ed.doc.list()->find(1));
    EXPECT_FALSE(ed.doc.dirty());
    EXPECT_EQ(ed.window.title, kNewTitle);
}

// What the save question does, for each answer and for each way the save can end.
enum class Save { NotAsked, Cancelled, OpenFails, Succeeds };
// `proceeds` is what confirmSave must return. `save` says how the save started by a Yes ends, or
// that no save is attempted.
struct ConfirmCase {
    const char* name;
    bool dirty;
    Answer answer;
    Save save;
    bool proceeds;
};

// This lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const ConfirmCase& c, std::ostream* os) {
    *os << c.name;
}

class ConfirmSave : public SessionTest, public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(ConfirmSave, AnswersAndSaveOutcomes) {
    const ConfirmCase& c = GetParam();
    if (c.dirty)
        ed.edit();
    // A path inside folders that do not exist makes the save fail when it opens the file.
    const QString target = c.save == Save::OpenFails ? path(QStringLiteral("no/such/folder.dat"))
                                                     : path(QStringLiteral("saved.dat"));
    if (c.dirty)
        ed.prompts.expectQuestion(c.answer, kReplaceQuestion);
    // A save dialog answered with nullopt stands for the user cancelling it.
    if (c.dirty && c.answer == Answer::Yes)
        ed.prompts.expectSaveFile(c.save == Save::Cancelled ? std::nullopt
                                                            : std::optional<QString>(target));
    if (c.save == Save::OpenFails)
        ed.prompts.expectMessage(kOpenError);

    EXPECT_EQ(ed.session.confirmSave(SaveQuestion::Replace), c.proceeds);
    EXPECT_TRUE(ed.prompts.allConsumed());
    if (c.dirty) {
        // Every question asked carries the application's caption.
        EXPECT_EQ(ed.prompts.log().front().caption, kCaption);
    }
    EXPECT_EQ(QFileInfo::exists(target), c.save == Save::Succeeds);
    // Only a save that happened makes the document clean.
    EXPECT_EQ(ed.doc.dirty(), c.dirty && c.save != Save::Succeeds);
}

// The case names become the test names' suffixes.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfirmSave,
    ::testing::Values(ConfirmCase{"CleanAsksNothing", false, Answer::Yes, Save::NotAsked, true},
                      ConfirmCase{"No", true, Answer::No, Save::NotAsked, true},
                      ConfirmCase{"Cancel", true, Answer::Cancel, Save::NotAsked, false},
                      ConfirmCase{"YesSaved", true, Answer::Yes, Save::Succeeds, true},
                      ConfirmCase{"YesDialogCancelled", true, Answer::Yes, Save::Cancelled, false},
                      ConfirmCase{"YesOpenFails", true, Answer::Yes, Save::OpenFails, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The five commands that ask before replacing or closing the document.
enum class Command { Load, Import, NewData, Ok, Cancel };
const Command kCommands[] = {Command::Load, Command::Import, Command::NewData, Command::Ok,
                             Command::Cancel};

const char* name(Command c) {
    switch (c) {
    case Command::Load:
        return "load";
    case Command::Import:
        return "import";
    case Command::NewData:
        return "new data";
    case Command::Ok:
        return "OK";
    case Command::Cancel:
        return "Cancel";
    }
    return "?";
}

// OK and Cancel close the dialog, so they ask the exit question; the other commands replace the
// document and ask the replace question.
QString question(Command c) {
    return c == Command::Ok || c == Command::Cancel ? kExitQuestion : kReplaceQuestion;
}

// Runs the command; true when the dialog may close (OK and Cancel only).
bool run(Editor& ed, Command c) {
    switch (c) {
    case Command::Load:
        ed.session.loadCommand();
        return false;
    case Command::Import:
        ed.session.importCommand();
        return false;
    case Command::NewData:
        ed.session.newDataCommand();
        return false;
    case Command::Ok:
        // Validation always accepts here, so only the save question decides whether OK closes.
        return ed.session.okCommand([] { return true; });
    case Command::Cancel:
        return ed.session.cancelCommand();
    }
    return false;
}

class ReplacingCommands : public SessionTest {
  protected:
    void SetUp() override {
        loadTrains(3);
        ed.select(2);
        ed.edit();
        list = ed.doc.list();
        current = ed.doc.current();
        lines = ed.window.listBox.lines;
    }
    void expectDocumentKept() {
        EXPECT_EQ(ed.doc.list(), list);
        EXPECT_EQ(ed.doc.list()->count(), 3);
        EXPECT_EQ(ed.doc.current(), current);
        EXPECT_EQ(ed.window.listBox.lines, lines);
        EXPECT_EQ(ed.window.listBox.selected, 2);
        EXPECT_TRUE(ed.doc.dirty());
        EXPECT_EQ(ed.window.title, fileTitle(QStringLiteral("TrainData.dat")) + " *");
    }
    const TrainList* list = nullptr;
    const TrainRecord* current = nullptr;
    std::vector<std::string> lines;
};

// Cancel in the question, or Yes with a save that does not happen, stops every command: the
// edits the user wanted to keep stay, and the window stays open.
TEST_F(ReplacingCommands, StopWhenTheEditsWereNotSaved) {
    // The loaded file's bytes are captured so the test can show that no stopped command wrote to
    // it.
    const QByteArray before = readAll(path(QStringLiteral("TrainData.dat")));
    for (const Command c : kCommands)
        for (const Save save : {Save::NotAsked, Save::Cancelled, Save::OpenFails}) {
            SCOPED_TRACE(std::string(name(c)) + " / save case " + std::to_string(int(save)));
            // The log is cleared each round so allConsumed() checks only this round's prompts.
            ed.prompts.clearLog();
            if (save == Save::NotAsked) {
                ed.prompts.expectQuestion(Answer::Cancel, question(c));
            } else {
                ed.prompts.expectQuestion(Answer::Yes, question(c));
                // A cancelled dialog or an unopenable path means the save does not happen, which
                // must stop the command.
                ed.prompts.expectSaveFile(
                    save == Save::Cancelled ? std::nullopt
                                            : std::optional(path(QStringLiteral("no/dir/x.dat"))));
                if (save == Save::OpenFails)
                    ed.prompts.expectMessage(kOpenError);
            }
            EXPECT_FALSE(run(ed, c));
            EXPECT_TRUE(ed.prompts.allConsumed());
            expectDocumentKept();
        }
    EXPECT_EQ(readAll(path(QStringLiteral("TrainData.dat"))), before);
}

// No goes on without writing; Yes goes on once the save has written the file.
TEST_F(ReplacingCommands, GoOnAfterNoOrASuccessfulSave) {
    for (const Command c : kCommands)
        for (const Answer answer : {Answer::No, Answer::Yes}) {
            SCOPED_TRACE(std::string(name(c)) + (answer == Answer::Yes ? " / Yes" : " / No"));
            // A new editor for each round gives every command the same dirty, unsaved document of
            // two trains.
            Editor fresh;
            fresh.session.newTrain();
            fresh.edit();
            const QString saved = path(QStringLiteral("saved%1.dat").arg(int(c)));
            fresh.prompts.expectQuestion(answer, question(c));
            if (answer == Answer::Yes)
                fresh.prompts.expectSaveFile(saved);
            if (c == Command::Load || c == Command::Import)
                fresh.prompts.expectOpenFile(std::nullopt); // reached, then cancelled
            const bool closes = run(fresh, c);
            EXPECT_TRUE(fresh.prompts.allConsumed());
            EXPECT_EQ(closes, c == Command::Ok || c == Command::Cancel);
            if (closes) {
                // Closing releases the document's list.
                EXPECT_EQ(fresh.doc.list(), nullptr);
            }
            if (c == Command::NewData) {
                EXPECT_EQ(fresh.doc.list()->count(), 1);
            }
            EXPECT_EQ(QFileInfo::exists(saved), answer == Answer::Yes);
            if (answer == Answer::Yes) {
                // Two trains were saved: the default one plus the one added by newTrain, 12 + 2 *
                // 3660 bytes.
                EXPECT_EQ(readAll(saved).size(), 12 + 2 * 3660);
            }
        }
}

// With nothing edited, OK and Cancel close at once and release both the list and the current
// record.
TEST(DocumentState, CleanDocumentClosesWithoutQuestion) {
    for (const Command c : {Command::Ok, Command::Cancel}) {
        Editor ed;
        EXPECT_TRUE(run(ed, c));
        EXPECT_TRUE(ed.prompts.log().empty());
        EXPECT_EQ(ed.doc.list(), nullptr);
        EXPECT_EQ(ed.doc.current(), nullptr);
    }
}

TEST(DocumentState, OkKeepsTheDocumentWhenValidationRefuses) {
    Editor ed;
    ed.edit();
    ed.prompts.expectQuestion(Answer::No, kExitQuestion);
    // Answering No lets OK go on to validation; a refusal there keeps the dirty document open.
    EXPECT_FALSE(ed.session.okCommand([] { return false; }));
    ASSERT_NE(ed.doc.list(), nullptr);
    EXPECT_EQ(ed.doc.current(), ed.doc.list()->find(0));
    EXPECT_TRUE(ed.doc.dirty());

    ed.prompts.expectQuestion(Answer::Cancel, kExitQuestion); // asked again, Cancel: no read-back
    bool validated = false;
    EXPECT_FALSE(ed.session.okCommand([&] { return validated = true; }));
    // With Cancel, validation is never called.
    EXPECT_FALSE(validated);
}

TEST_F(SessionTest, NewDataKeepsThePathsAndLeavesOneTrain) {
    loadTrains(3);
    const QString zqt = path(QStringLiteral("y.zqt"));
    ed.select(0);
    ed.prompts.expectSaveFile(zqt);
    ed.session.exportCommand();
    ed.prompts.clearLog();
    // New data runs twice; the second run, on an untouched new document, must not ask anything.
    for (int i = 0; i < 2; ++i) {
        ed.session.newDataCommand();
        EXPECT_EQ(ed.window.listBox.lines, std::vector<std::string>{kNewTrainName});
        EXPECT_EQ(ed.window.countLabel, countText(1));
        EXPECT_EQ(ed.window.title, kNewTitle);
        EXPECT_EQ(ed.doc.current(), ed.doc.list()->find(0));
    }
    // New data resets the list but keeps both the data file path and the exported zqt path.
    EXPECT_EQ(ed.session.datPath(), path(QStringLiteral("TrainData.dat")));
    EXPECT_EQ(ed.session.zqtPath(), zqt);
    EXPECT_TRUE(ed.prompts.log().empty());
}

} // namespace
} // namespace zq::test
