// Load, save, export and import: the files written, the prompts shown and the state left.
#include "SessionHarness.h"

#include "ChildProcess.h"
#include "Fixtures.h"
#include "formats/SingleTrainFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zq::test {
namespace {

// Collects the Japanese names in list order, the form in which the list box lines are compared.
std::vector<std::string> namesOf(const TrainList& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.count(); ++i)
        names.push_back(textOf(list.find(i)->nameJa));
    return names;
}

// Open dialogs must require an existing file and never ask to overwrite; save dialogs the reverse.
void expectDialog(const PromptRecord& r, PromptKind kind, const QString& filter,
                  const QString& extension, const QString& initialName) {
    EXPECT_EQ(r.kind, kind);
    EXPECT_EQ(r.request.filter, filter);
    EXPECT_EQ(r.request.defaultExtension, extension);
    EXPECT_EQ(r.request.initialName, initialName);
    EXPECT_EQ(r.request.fileMustExist, kind == PromptKind::OpenFile);
    EXPECT_EQ(r.request.overwritePrompt, kind == PromptKind::SaveFile);
}

// After a load, the first train is current and shown, but no list box line is selected.
TEST_F(SessionTest, LoadShowsTheTrainsInFileOrder) {
    const auto written = writeTrainData(path(QStringLiteral("TrainData.dat")), 3);
    const int shown = ed.window.showTrainCalls;
    ed.load(path(QStringLiteral("TrainData.dat")));

    ASSERT_EQ(ed.prompts.log().size(), 1u);
    expectDialog(ed.prompts.log()[0], PromptKind::OpenFile, kDatFilter, QStringLiteral("dat"),
                 QStringLiteral("TrainData.dat"));
    ASSERT_EQ(ed.doc.list()->count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(*ed.doc.list()->find(i), *written->find(i));
    EXPECT_EQ(ed.window.listBox.lines, namesOf(*written));
    EXPECT_EQ(ed.window.listBox.selected, -1);
    EXPECT_EQ(ed.window.countLabel, countText(3));
    EXPECT_EQ(ed.doc.current(), ed.doc.list()->find(0));
    EXPECT_EQ(ed.window.showTrainCalls, shown + 1);
    EXPECT_FALSE(ed.doc.dirty());
    EXPECT_EQ(ed.window.title, fileTitle(QStringLiteral("TrainData.dat")));
    EXPECT_EQ(ed.session.datPath(), path(QStringLiteral("TrainData.dat")));
}

// A count of 0 or below is an empty document: every edit that needs a train does nothing.
TEST_F(SessionTest, TrainDataFileWithoutTrainsLoadsAsEmptyDocument) {
    // Both a zero count and a negative count are checked.
    for (const std::int32_t count : {0, -3}) {
        SCOPED_TRACE(count);
        const QString file = path(QStringLiteral("empty%1.dat").arg(count));
        writeAll(file, trainDataBytes(count, QByteArray()));
        const int shown = ed.window.showTrainCalls;
        ed.load(file);
        EXPECT_TRUE(ed.window.listBox.lines.empty());
        EXPECT_EQ(ed.window.countLabel, countText(0));
        EXPECT_EQ(ed.doc.current(), nullptr);
        EXPECT_EQ(ed.window.showTrainCalls, shown + 1);
        EXPECT_EQ(ed.window.title, fileTitle(QFileInfo(file).fileName()));

        // Each of these edits needs a current train, so none may mark the document dirty.
        ed.doc.setSpeed(1);
        ed.doc.setNameEn("x");
        ed.doc.setPatternBody(0, "x");
        ed.doc.setFormationReversed(5, {});
        ed.doc.setNameJa("x");
        EXPECT_EQ(ed.doc.setStandardCars({1, 2, 3}), std::nullopt);
        EXPECT_FALSE(ed.doc.dirty());

        // The queued prompts are consumed in order: copy asks for a source, export reports that
        // nothing is selected.
        ed.prompts.expectMessage(kSelectSource).expectMessage(kNoSelection);
        ed.session.copyTrain();
        ed.session.exportCommand();
        EXPECT_EQ(ed.window.countLabel, countText(0));
        EXPECT_TRUE(ed.prompts.allConsumed());
    }
    // New train still works; the new train becomes current and is shown at once, so that
    // what is typed next reaches it.
    const int shown = ed.window.showTrainCalls;
    // newTrain works on the empty document and makes the count 1.
    ed.session.newTrain();
    EXPECT_EQ(ed.window.countLabel, countText(1));
    EXPECT_EQ(ed.doc.current(), ed.doc.list()->find(0));
    EXPECT_EQ(ed.window.showTrainCalls, shown + 1);
    ed.doc.setSpeed(3);
    EXPECT_EQ(ed.doc.list()->find(0)->speed, 3);
    ed.select(0);
    EXPECT_EQ(ed.doc.current(), ed.doc.list()->find(0));
}

// The document is made dirty before each save round, so each round is a real save.
TEST_F(SessionTest, SaveWritesTheListAndKeepsOneBackupOfTheFirstContent) {
    const QString file = path(QStringLiteral("TrainData.dat"));
    writeTrainData(file, 3);
    const QByteArray original = readAll(file);
    ed.load(file);
    ed.edit();
    ed.session.newTrain();

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ed.prompts.clearLog();
        ed.prompts.expectSaveFile(file);
        EXPECT_TRUE(ed.session.saveCommand());
        ASSERT_EQ(ed.prompts.log().size(), 1u);
        expectDialog(ed.prompts.log()[0], PromptKind::SaveFile, kDatFilter, QStringLiteral("dat"),
                     file);
        // 12 bytes come before the blocks, plus 3660 per train. The 3 loaded trains and the new
        // one give 12 + 4 × 3660.
        EXPECT_EQ(readAll(file).size(), 12 + 4 * 3660);
        // After the second round the backup still equals the file as first loaded, not the first
        // save's output.
        EXPECT_EQ(readAll(file + QStringLiteral(".orz")), original);
        EXPECT_FALSE(ed.doc.dirty());
        EXPECT_EQ(ed.window.title, fileTitle(QStringLiteral("TrainData.dat")));
        ed.edit();
    }
    // Saved under another name: that name titles the document, no backup of a new file.
    const QString other = path(QStringLiteral("Other.dat"));
    ed.prompts.expectSaveFile(other);
    EXPECT_TRUE(ed.session.saveCommand());
    EXPECT_EQ(ed.session.datPath(), other);
    EXPECT_EQ(ed.window.title, fileTitle(QStringLiteral("Other.dat")));
    // Other.dat did not exist before this save, so nothing is backed up.
    EXPECT_FALSE(QFileInfo::exists(other + QStringLiteral(".orz")));
    EXPECT_EQ(ed.window.listBox.lines.size(), 4u); // the save leaves the list box alone
}

// A new document holds one default train and is clean, yet saving still writes it.
TEST_F(SessionTest, SaveOfANewDocumentProposesNoNameAndWorksWhenClean) {
    ed.prompts.expectSaveFile(path(QStringLiteral("new.dat")));
    EXPECT_TRUE(ed.session.saveCommand());
    EXPECT_EQ(ed.prompts.log()[0].request.initialName, QString());
    const QByteArray bytes = readAll(path(QStringLiteral("new.dat")));
    EXPECT_EQ(bytes.size(), 12 + 3660);
    // The one block must equal a default-constructed record.
    EXPECT_EQ(bytes.mid(12), blockBytes(TrainRecord()));
    EXPECT_EQ(ed.window.title, fileTitle(QStringLiteral("new.dat")));
}

TEST_F(SessionTest, SaveThatCannotOpenChangesNothing) {
    loadTrains(2);
    ed.edit();
    const QString title = ed.window.title;
    // The directory does not exist, so opening fails and the open-error message is expected.
    ed.prompts.expectSaveFile(path(QStringLiteral("missing/x.dat"))).expectMessage(kOpenError);
    EXPECT_FALSE(ed.session.saveCommand());
    EXPECT_TRUE(ed.doc.dirty());
    EXPECT_EQ(ed.window.title, title);
    EXPECT_EQ(ed.session.datPath(), path(QStringLiteral("TrainData.dat")));
}

// A full disk: the file opens but cannot be written whole. Runs in a child with a file size
// limit; the child answers with a bit per broken expectation.
TEST_F(SessionTest, SaveThatCannotWriteIsNoSuccess) {
    // Three trains make 12 + 3 × 3660 = 10992 bytes, above the child's 5000-byte limit.
    const QString file = path(QStringLiteral("TrainData.dat"));
    loadTrains(3);
    const QByteArray before = readAll(file);
    const int failed = runInChild({.fileSizeLimit = 5000}, [&] {
        // Unconsumed expectations are not reported when the child ends; the returned bits report
        // them instead.
        ed.prompts.checkLeftoversOnDestruction(false);
        ed.edit();
        const QString title = ed.window.title;
        ed.prompts.expectSaveFile(path(QStringLiteral("Full.dat")));
        int bits = ed.session.saveCommand() ? 1 : 0;
        const auto messages = ed.prompts.log(PromptKind::Message);
        // Exactly one message, and it must be the write error.
        bits |= messages.size() == 1 && messages[0].text == kWriteError ? 0 : 2;
        bits |= ed.doc.dirty() && ed.window.title == title ? 0 : 4;
        bits |= ed.session.datPath() == file ? 0 : 8;
        // The same through the exit question: Yes, the save fails, the window stays open.
        ed.prompts.clearLog();
        ed.prompts.expectQuestion(Answer::Yes).expectSaveFile(file).expectMessage(kWriteError);
        // A cancel that returns true, or a list that is gone, would mean the window closed despite
        // the failed save.
        bits |= ed.session.cancelCommand() || !ed.doc.list() ? 16 : 0;
        bits |= ed.prompts.allConsumed() && ed.doc.dirty() ? 0 : 32;
        return bits;
    });
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(readAll(file), before); // the old file survives the failed write
    // The failed write leaves no Full.dat behind.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Full.dat"))));
}

TEST_F(SessionTest, ExportWritesTheSelectedTrainOnly) {
    loadTrains(3);
    ed.edit();
    const QString title = ed.window.title;
    // Export with no selection shows only the message and no dialog.
    ed.prompts.expectMessage(kNoSelection); // right after a load no line is selected
    ed.session.exportCommand();
    EXPECT_EQ(ed.prompts.log().size(), 1u);

    ed.select(1);
    const QString zqt = path(QStringLiteral("one.zqt"));
    for (int round = 0; round < 2; ++round) { // the second replaces the file, without backup
        ed.prompts.clearLog();
        ed.prompts.expectSaveFile(zqt);
        ed.session.exportCommand();
        ASSERT_EQ(ed.prompts.log().size(), 1u);
        expectDialog(ed.prompts.log()[0], PromptKind::SaveFile, kZqtFilter, QStringLiteral("zqt"),
                     round == 0 ? QString() : zqt);
        EXPECT_EQ(readAll(zqt), blockBytes(*ed.doc.list()->find(1)));
        EXPECT_EQ(ed.session.zqtPath(), zqt);
    }
    EXPECT_FALSE(QFileInfo::exists(zqt + QStringLiteral(".orz")));
    // Export is not a save: the dirty flag, title, train data path and selection all stay as they
    // were.
    EXPECT_TRUE(ed.doc.dirty());
    EXPECT_EQ(ed.window.title, title);
    EXPECT_EQ(ed.session.datPath(), path(QStringLiteral("TrainData.dat")));
    EXPECT_EQ(ed.window.listBox.selected, 1);

    // A failed export open must not replace the remembered export path.
    ed.prompts.expectSaveFile(path(QStringLiteral("missing/x.zqt"))).expectMessage(kOpenError);
    ed.session.exportCommand();
    EXPECT_EQ(ed.session.zqtPath(), zqt);
}

TEST_F(SessionTest, ExportThatCannotWriteKeepsThePath) {
    loadTrains(1);
    ed.select(0);
    const QString before = path(QStringLiteral("before.zqt"));
    ed.prompts.expectSaveFile(before);
    ed.session.exportCommand();
    ASSERT_EQ(ed.session.zqtPath(), before);
    // One block is 3660 bytes, above the 1000-byte limit, so the write fails in the child.
    const int failed = runInChild({.fileSizeLimit = 1000}, [&] {
        ed.prompts.checkLeftoversOnDestruction(false);
        ed.prompts.expectSaveFile(path(QStringLiteral("big.zqt"))).expectMessage(kWriteError);
        ed.session.exportCommand();
        return ed.prompts.allConsumed() && ed.session.zqtPath() == before ? 0 : 1;
    });
    EXPECT_EQ(failed, 0);
}

// The imported single train replaces the whole list. The title follows the imported file, while
// the train data path from the earlier load is kept.
TEST_F(SessionTest, ImportMakesAOneTrainDocumentAndSaveStillProposesTheTrainDataFile) {
    loadTrains(3);
    const QString zqt = path(QStringLiteral("single.zqt"));
    TrainRecord imported = richRecord(42);
    ASSERT_EQ(saveSingleTrainFile(zqt, imported), FileStatus::Ok);

    ed.prompts.expectOpenFile(zqt);
    ed.session.importCommand();
    expectDialog(ed.prompts.log()[0], PromptKind::OpenFile, kZqtFilter, QStringLiteral("zqt"),
                 QString());
    ASSERT_EQ(ed.doc.list()->count(), 1);
    EXPECT_EQ(*ed.doc.list()->find(0), imported);
    EXPECT_EQ(ed.doc.current(), ed.doc.list()->find(0));
    EXPECT_EQ(ed.window.listBox.lines, std::vector<std::string>{textOf(imported.nameJa)});
    EXPECT_EQ(ed.window.listBox.selected, -1);
    EXPECT_EQ(ed.window.countLabel, countText(1));
    EXPECT_EQ(ed.window.title, fileTitle(QStringLiteral("single.zqt")));
    EXPECT_EQ(ed.session.zqtPath(), zqt);

    const QString dat = path(QStringLiteral("TrainData.dat"));
    EXPECT_EQ(ed.session.datPath(), dat);
    ed.prompts.clearLog();
    ed.prompts.expectSaveFile(dat);
    EXPECT_TRUE(ed.session.saveCommand());
    EXPECT_EQ(ed.prompts.log()[0].request.initialName, dat);
    // Saving writes a train data file with a count of 1 followed by the imported block.
    EXPECT_EQ(readAll(dat), trainDataBytes(1, blockBytes(imported)));
}

// A load or import that fails leaves the old document whole, dirty state and paths included.
TEST_F(SessionTest, FailedLoadOrImportKeepsTheOldDocument) {
    loadTrains(2);
    ed.select(1);
    ed.edit();
    // The header claims two trains but only one block follows, so the file is too short.
    writeAll(path(QStringLiteral("short.dat")), trainDataBytes(2, blockBytes(TrainRecord())));
    writeAll(path(QStringLiteral("short.zqt")), blockBytes(TrainRecord()).left(100));
    const TrainList* list = ed.doc.list();
    const TrainRecord* current = ed.doc.current();
    const auto lines = ed.window.listBox.lines;
    const QString title = ed.window.title;
    const QString datPath = ed.session.datPath();
    for (const bool import : {false, true})
        for (const QString& name : {QStringLiteral("missing"), QStringLiteral("short")}) {
            const QString file = path(name + (import ? ".zqt" : ".dat"));
            SCOPED_TRACE(file.toStdString());
            // The dirty document first raises a question, which is answered No; then the file is
            // chosen and fails to open.
            ed.prompts.expectQuestion(Answer::No).expectOpenFile(file).expectMessage(kOpenError);
            import ? ed.session.importCommand() : ed.session.loadCommand();
            EXPECT_TRUE(ed.prompts.allConsumed());
            EXPECT_EQ(ed.doc.list(), list);
            EXPECT_EQ(ed.doc.current(), current);
            EXPECT_EQ(ed.window.listBox.lines, lines);
            EXPECT_EQ(ed.window.listBox.selected, 1);
            EXPECT_EQ(ed.window.countLabel, countText(2));
            EXPECT_EQ(ed.window.title, title);
            EXPECT_TRUE(ed.doc.dirty());
            EXPECT_EQ(ed.session.datPath(), datPath);
            // Export path is still empty, since no import ever succeeded.
            EXPECT_TRUE(ed.session.zqtPath().isEmpty());
        }
}

// A read-only file cannot be loaded or imported: both open their file for writing too. Runs
// as an unprivileged user, since root ignores permission bits.
TEST_F(SessionTest, ReadOnlyFilesAreRefused) {
    // Both files are made read-only for everyone.
    const QString dat = path(QStringLiteral("ro.dat"));
    const QString zqt = path(QStringLiteral("ro.zqt"));
    writeTrainData(dat, 2);
    writeAll(zqt, blockBytes(TrainRecord()));
    for (const QString& f : {dat, zqt})
        QFile::setPermissions(f, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                     QFileDevice::ReadOther);
    // The directory gets mode 0755, so other users can enter and read it but not create files in
    // it.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                          QFileDevice::ExeOther);
    // The control: a writable copy of the same file does load for that user.
    const QString writable = path(QStringLiteral("rw.dat"));
    writeTrainData(writable, 2);
    QFile::setPermissions(writable, QFile::permissions(writable) | QFileDevice::WriteOther);
    // The child runs as an unprivileged user. Bit 1 marks a failed refusal or a changed document;
    // bit 2 marks a control load that did not succeed.
    const int failed = runInChild({.asNobody = true}, [&] {
        ed.prompts.checkLeftoversOnDestruction(false);
        ed.prompts.expectOpenFile(dat).expectMessage(kOpenError);
        ed.session.loadCommand();
        ed.prompts.expectOpenFile(zqt).expectMessage(kOpenError);
        ed.session.importCommand();
        // The untouched new document has one train, the new-document title and no paths.
        const bool kept = ed.doc.list()->count() == 1 && ed.window.title == kNewTitle &&
                          ed.session.datPath().isEmpty() && ed.session.zqtPath().isEmpty();
        ed.prompts.expectOpenFile(writable);
        ed.session.loadCommand();
        const bool control = ed.doc.list()->count() == 2;
        return (ed.prompts.allConsumed() && kept ? 0 : 1) | (control ? 0 : 2);
    });
    EXPECT_EQ(failed, 0);
}

} // namespace
} // namespace zq::test
