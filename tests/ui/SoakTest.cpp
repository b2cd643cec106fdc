// A seeded soak test: thousands of random user actions on the real window over a loaded
// document, with the window's invariants checked after each. ZQ_SOAK_ACTIONS sets the number
// of actions (default 2000), ZQ_SOAK_SEED the seed (default: a fresh one, printed).
#include "EditorHarness.h"
#include "Fixtures.h"
#include "formats/Cp932.h"
#include "ui/toolkit/EditControl.h"
#include "ui/toolkit/NumberText.h"
#include "ui/toolkit/UpDownControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <iostream>
#include <random>

namespace zq {
namespace {

// Answers every prompt at random; file dialogs point into the test's folder.
class RandomPrompts : public Prompts {
  public:
    // `random_` is a reference to the `Soak`'s generator, so prompt answers and user actions draw
    // from one sequence, and one seed reproduces both.
    RandomPrompts(std::mt19937& random, QString folder)
        : random_(random), folder_(std::move(folder)) {}
    // Each of the three answers is equally likely.
    Answer askYesNoCancel(const QString&, const QString&) override {
        return std::array{Answer::Yes, Answer::No, Answer::Cancel}[pick(3)];
    }
    void showMessage(const QString&) override { ++messages; }
    // A forced path is used once and cleared by `std::exchange`, so the next dialog is random
    // again. Otherwise one dialog in five is cancelled. A picked name that lacks the requested
    // extension is replaced: "other.dat" asked for as "zqt" becomes "one.zqt".
    std::optional<ChosenFile> chooseFile(const FileDialogRequest& request) override {
        if (!forced.isEmpty()) {
            const QString path = std::exchange(forced, QString());
            return ChosenFile{path, QFileInfo(path).fileName()};
        }
        if (pick(5) == 0)
            return std::nullopt;
        static const char* names[] = {"TrainData.dat", "other.dat", "missing.dat", "one.zqt"};
        QString name = QString::fromLatin1(names[pick(4)]);
        if (!name.endsWith(request.defaultExtension))
            name = QStringLiteral("one.") + request.defaultExtension;
        return ChosenFile{folder_ + QLatin1Char('/') + name, name};
    }
    int messages = 0;
    QString forced; // the next file dialog's answer, once

  private:
    // Uniform over 0..n-1. Callers pass only positive constants.
    std::size_t pick(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
    }
    std::mt19937& random_;
    QString folder_;
};

class Soak {
  public:
    // `folder_` is declared before `random_` and `prompts_`, so it exists when `prompts_` takes
    // its path, and `random_` is seeded before `prompts_` binds to it.
    explicit Soak(unsigned seed) : random_(seed), prompts_(random_, folder_.path()) {}

    void run(int actions) {
        open();
        // An `ASSERT` in `open` or `checkInvariants` returns only from that helper, so the loop
        // itself checks for a fatal failure and stops there.
        for (int i = 0; i < actions && !::testing::Test::HasFatalFailure(); ++i) {
            const std::string action = act();
            // Declared after `act()`, the trace labels the reopen and the invariant checks that
            // follow the action.
            SCOPED_TRACE("action " + std::to_string(i) + ": " + action);
            if (!dialog_->isVisible()) {
                ++reopened_;
                open(); // OK or the cancel command closed the editor: start it again
            }
            dirtySeen_ += dialog_->document().dirty() ? 1 : 0;
            checkInvariants();
        }
        std::cout << "editor reopened " << reopened_ << " times, " << prompts_.messages
                  << " messages, dirty after " << dirtySeen_ << " actions\n";
        EXPECT_GT(dirtySeen_, 0); // the actions did reach the document
    }

  private:
    void open() {
        // The old window is destroyed before the new one is built, so two editors never share the
        // prompts or the file at once.
        dialog_.reset();
        dialog_ = std::make_unique<EditorDialog>(prompts_);
        dialog_->show();
        QApplication::setActiveWindow(dialog_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
        const QString file = folder_.filePath(QStringLiteral("TrainData.dat"));
        // The file is written only when missing. Later saves may overwrite it, so a reopen loads
        // whatever the actions last saved.
        if (!QFile::exists(file))
            test::writeAll(file, test::trainDataBytes(6, blocks(6)));
        // The open dialog's answer is forced so that every start loads the same file.
        prompts_.forced = file; // a clean new document asks nothing before the open dialog
        click(1002);
        ASSERT_EQ(dialog_->document().fileName(),
                  QStringLiteral("TrainData.dat")); // (saved over, maybe)
    }

    QByteArray blocks(int n) {
        QByteArray bytes;
        for (int i = 0; i < n; ++i) {
            TrainRecord t;
            writeText(t.nameJa, test::sjis("試験") + std::to_string(i));
            // Values vary by block: for i = 0..5, the company numbers are 0, 7, 14, 21, 28 and 35.
            // Block 3's horn is 9, and the image numbers are drawn from 0..24.
            t.trainType = i % 9;
            t.company = i * 7 % 40;       // some outside the list
            t.hornSound = i == 3 ? 9 : 1; // one out of range
            for (auto& row : t.formationImage)
                for (auto& v : row)
                    v = std::int8_t(int(random_() % 25));
            bytes += test::blockBytes(t);
        }
        return bytes;
    }

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    QWidget* control(int id) { return dialog_->control(id); }
    void click(int id) {
        QTest::mouseClick(control(id), Qt::LeftButton, {}, control(id)->rect().center());
    }

    std::string act() {
        // Only one pick of case 0 in eight clicks a command, about once per 96 actions. These are
        // the buttons that open prompts or close the window.
        static const int buttons[] = {1054, 1055, 1002, 1056, 1065, 1068, 1067, 1};
        static const int numberEdits[] = {1006, 1007, 1053, 1008, 1014, 1015, 1043, 1050,
                                          1028, 1029, 1030, 1031, 1032, 1033, 1034};
        static const int textEdits[] = {1004, 1051, 1044, 1045, 1046, 1020};
        static const int upDowns[] = {1061, 1062, 1063, 1064, 1047, 1021, 1024, 1027};
        static const int combos[] = {1013, 1042, 1048, 1049};
        auto* list = dialog_->controlAs<QListWidget>(1001);
        // Twelve outcomes: line clicks (1, 2) and arrow steps (6, 7) each take two, so they are
        // twice as likely as the others; the default takes only 11.
        switch (pick(12)) {
        case 0: {
            if (pick(8) != 0)
                return "(skipped command)";
            const int id = buttons[pick(8)];
            click(id);
            return "click " + std::to_string(id);
        }
        case 1:
        case 2: {
            if (list->count() == 0)
                return "(no line)";
            const int row = pick(list->count());
            // Scrolled first so the item's rectangle lies inside the viewport when it is clicked.
            list->scrollToItem(list->item(row));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(row)).center());
            return "click line " + std::to_string(row);
        }
        case 3: {
            const int id = numberEdits[pick(15)];
            if (!control(id)->isEnabled())
                return "(disabled)";
            click(id);
            // Ctrl+A selects the whole text, so the typed number replaces it. One number in four
            // is drawn from -100..299, the others from 0..24.
            QTest::keyClick(control(id), Qt::Key_A, Qt::ControlModifier);
            const QString number = QString::number(pick(4) == 0 ? pick(400) - 100 : pick(25));
            QTest::keyClicks(control(id), number);
            return "type " + number.toStdString() + " into " + std::to_string(id);
        }
        case 4: {
            const int id = textEdits[pick(6)];
            click(id);
            if (pick(3) == 0)
                QTest::keyClick(control(id), Qt::Key_Backspace);
            else
                test::typeText(control(id), pick(2) ? QStringLiteral("駅ｱ") : QStringLiteral("ab"));
            return "edit text " + std::to_string(id);
        }
        case 5: {
            // Renaming types into 1003, which is done only while a line is selected.
            if (dialog_->trainListBox().selectedLine() < 0)
                return "(no rename without a selected line)";
            click(1003);
            QTest::keyClick(control(1003), Qt::Key_End);
            if (pick(3) == 0)
                QTest::keyClick(control(1003), Qt::Key_Backspace);
            else
                test::typeText(control(1003), QStringLiteral("新"));
            return "rename";
        }
        case 6:
        case 7: {
            const int id = upDowns[pick(8)];
            auto* u = dialog_->controlAs<ui::UpDownControl>(id);
            test::clickArrow(*u, pick(2) ? ui::UpDownControl::Arrow::Up
                                         : ui::UpDownControl::Arrow::Down);
            return "step " + std::to_string(id);
        }
        case 8: {
            const int id = combos[pick(4)];
            control(id)->setFocus();
            QTest::keyClick(control(id), pick(2) ? Qt::Key_Down : Qt::Key_Up);
            return "key in list " + std::to_string(id);
        }
        case 9: {
            // Picks one of the seven ids 1035 through 1041.
            const int id = 1035 + pick(7);
            if (!control(id)->isEnabled())
                return "(disabled box)";
            click(id);
            return "tick " + std::to_string(id);
        }
        case 10: {
            const int id = upDowns[pick(8)];
            QWidget* buddy = dialog_->controlAs<ui::UpDownControl>(id)->buddy();
            // The buddy's object name, after its first four characters, is read as its control
            // number, so the click goes through the same `click` path as every other control.
            click(buddy->objectName().mid(4).toInt());
            QTest::keyClick(buddy, pick(2) ? Qt::Key_Up : Qt::Key_Down);
            return "arrow key on " + std::to_string(id);
        }
        default:
            // Reached only for outcome 11. One time in twenty, Escape or Return goes to the
            // focused widget, or to the window when nothing has focus.
            if (pick(20) == 0) {
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget()
                                                            : dialog_.get(),
                                pick(2) ? Qt::Key_Escape : Qt::Key_Return);
                return "escape or return";
            }
            return "(idle)";
        }
    }

    // These checks run after every action. The list lines, the count label, the title with its "
    // *" and the selection must all match the document.
    void checkInvariants() {
        const TrainDocument& s = dialog_->document();
        ASSERT_NE(s.list(), nullptr);
        auto* list = dialog_->controlAs<QListWidget>(1001);
        ASSERT_EQ(list->count(), s.list()->count());
        for (int i = 0; i < list->count(); ++i)
            ASSERT_EQ(list->item(i)->text(),
                      cp932::decodeLenient(textOf(s.list()->find(i)->nameJa)))
                << "line " << i;
        ASSERT_EQ(dialog_->controlText(1009), QStringLiteral("列車数%1").arg(s.list()->count()));
        ASSERT_EQ(dialog_->windowTitle(),
                  s.titleBase() + (s.dirty() ? QStringLiteral(" *") : QString()));
        ASSERT_EQ(dialog_->trainListBox().selectedLine(), s.selectedLine());
        // With any trains loaded, the current train must be one of the list's records, compared by
        // address.
        if (s.list()->count() > 0) {
            bool found = false;
            for (int i = 0; i < s.list()->count(); ++i)
                found = found || s.list()->find(i) == s.current();
            ASSERT_TRUE(found);
        }
        // The fields that a display fills and a keystroke stores show what the current train
        // holds, whatever other display ran since.
        if (const TrainRecord* t = s.current()) {
            const std::pair<int, std::string> texts[] = {{1003, textOf(t->nameJa)},
                                                         {1004, textOf(t->nameEn)},
                                                         {1051, textOf(t->imageFolder)}};
            for (const auto& [id, bytes] : texts)
                ASSERT_EQ(dialog_->controlText(id), cp932::decodeLenient(bytes)) << id;
            // A display shows the train ID unsigned; a keystroke stores it as typed.
            const QString id = dialog_->controlText(1053);
            // Either reading is accepted, because a display writes the ID unsigned while a
            // keystroke stores it as typed.
            ASSERT_TRUE(ui::ownNumber(id) == t->trainId ||
                        ui::exchangeNumber(id) == static_cast<std::uint32_t>(t->trainId))
                << id.toStdString() << " shown for " << t->trainId;
            ASSERT_EQ(dialog_->controlNumber(1006), t->speed);
        }
    }

    QTemporaryDir folder_;
    std::mt19937 random_;
    RandomPrompts prompts_;
    std::unique_ptr<EditorDialog> dialog_;
    int reopened_ = 0;
    int dirtySeen_ = 0;
};

// An unset or non-integer variable gives `fallback`.
int envInt(const char* name, int fallback) {
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok ? v : fallback;
}

TEST(SoakTest, RandomUserActionsKeepTheWindowConsistent) {
    // Masked to 31 bits, so the seed fits the `int` that `envInt` returns and converts back to the
    // same `unsigned`.
    const unsigned seed =
        unsigned(envInt("ZQ_SOAK_SEED", int(std::random_device()() & 0x7fffffff)));
    const int actions = envInt("ZQ_SOAK_ACTIONS", 2000);
    SCOPED_TRACE("seed " + std::to_string(seed) + " (rerun with ZQ_SOAK_SEED)");
    std::cout << "soak seed " << seed << ", " << actions << " actions\n";
    Soak(seed).run(actions);
}

} // namespace
} // namespace zq
