// Speed of the editor window on the offscreen platform: loading a 10,000-train file through the
// load button until the first train is shown, showing another train, typing into a number edit
// and into a name, and adding 10,000 trains from a file with its undo and redo. Goals: load
// <= 50 ms, showTrain <= 1 ms, one keystroke <= 1 ms, the add, its undo and its redo <= 1 s each.
// Run: build/bin/ui_bench (QT_QPA_PLATFORM defaults to offscreen).
#include "BenchEditor.h"
#include "app/EditorApp.h"
#include "formats/Cp932.h"
#include "formats/TrainDataFile.h"
#include "res/EditorTemplate.h"
#include "ui/EditorDialog.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace zq::res::editor;
constexpr int kTrains = 10000;

zq::TrainRecord sampleRecord(int i) {
    zq::TrainRecord r;
    zq::writeText(r.nameJa, *zq::cp932::encode(QStringLiteral("試験列車%1号").arg(i)));
    zq::writeText(r.nameEn, "Test train " + std::to_string(i));
    zq::writeText(r.descriptionJa, *zq::cp932::encode(QStringLiteral("説明文です。").repeated(20)));
    r.speed = 80 + i % 200;
    r.fare = 100 + i;
    r.trainType = i % 9;
    r.company = i % 36;
    r.minCars = 2;
    r.maxCars = 7;
    r.standardCars = 4;
    zq::writeText(r.carPatterns[i % 20].body, "body" + std::to_string(i % 20));
    return r;
}

struct Fixture : zq::bench::BenchEditor {
    Fixture() : BenchEditor(kTrains, sampleRecord) {}
    QAbstractButton* button(int id) const { return editor->controlAs<QAbstractButton>(id); }
    void load() {
        button(kLoad)->click();
        QCoreApplication::processEvents(); // lays out and paints the new contents
    }
};

// Made on first use and released in main() while the application object still exists.
std::unique_ptr<Fixture> theFixture;

Fixture& fixture() {
    if (!theFixture)
        theFixture = std::make_unique<Fixture>();
    return *theFixture;
}

void BM_LoadTenThousandTrainsUntilTheFirstIsShown(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state)
        f.load();
    if (f.editor->document().list()->count() != kTrains ||
        f.editor->document().current() != f.editor->document().list()->find(0))
        state.SkipWithError("the file was not loaded");
}
BENCHMARK(BM_LoadTenThousandTrainsUntilTheFirstIsShown)->Unit(benchmark::kMillisecond);

// Selecting another line in the document: the window selects it and shows its train.
void BM_ShowTrainOfAnotherTrain(benchmark::State& state) {
    Fixture& f = fixture();
    f.load();
    int line = 0;
    for (auto _ : state) {
        line = (line + 7919) % kTrains;
        f.editor->document().select(line); // the list box follows, the train is shown
    }
    if (f.editor->document().current() != f.editor->document().list()->find(line))
        state.SkipWithError("the selected train is not current");
}
BENCHMARK(BM_ShowTrainOfAnotherTrain)->Unit(benchmark::kMicrosecond);

// The whole path of a person pressing Down in the train list: selection change, its handler,
// showTrain, and the repaint.
void BM_DownKeyInTheTrainList(benchmark::State& state) {
    Fixture& f = fixture();
    f.load();
    auto* list = f.editor->controlAs<QListWidget>(kTrainList);
    list->setFocus();
    list->setCurrentRow(0);
    int expected = 0;
    for (auto _ : state) {
        if (expected == kTrains - 1) {
            state.PauseTiming();
            list->setCurrentRow(0);
            expected = 0;
            state.ResumeTiming();
        }
        QTest::keyClick(list, Qt::Key_Down);
        ++expected;
        QCoreApplication::processEvents();
    }
    if (f.editor->document().current() != f.editor->document().list()->find(expected))
        state.SkipWithError("Down did not show the next train");
}
BENCHMARK(BM_DownKeyInTheTrainList)->Unit(benchmark::kMicrosecond);

// One keystroke into the speed edit, from the key press to the stored speed: a digit, then
// Backspace, so the text stays short.
void BM_TypeOneCharacterIntoTheSpeedEdit(benchmark::State& state) {
    Fixture& f = fixture();
    f.load();
    auto* edit = f.editor->controlAs<QLineEdit>(kSpeed);
    edit->setFocus();
    edit->end(false);
    const std::int32_t before = f.editor->document().current()->speed;
    bool digit = true;
    for (auto _ : state) {
        QTest::keyClick(edit, digit ? Qt::Key_7 : Qt::Key_Backspace);
        digit = !digit;
    }
    const std::int32_t stored = f.editor->document().current()->speed;
    if (stored != edit->text().toInt() || (digit && stored != before))
        state.SkipWithError("the typed value was not stored");
}
BENCHMARK(BM_TypeOneCharacterIntoTheSpeedEdit)->Unit(benchmark::kMicrosecond);

// The same into the English name, whose handler first checks every shown value: a letter, then
// Backspace.
void BM_TypeOneCharacterIntoTheEnglishName(benchmark::State& state) {
    Fixture& f = fixture();
    f.load();
    auto* edit = f.editor->controlAs<QLineEdit>(kNameEn);
    edit->setFocus();
    edit->end(false);
    bool letter = true;
    for (auto _ : state) {
        QTest::keyClick(edit, letter ? Qt::Key_X : Qt::Key_Backspace);
        letter = !letter;
    }
    if (zq::textOf(f.editor->document().current()->nameEn) != edit->text().toStdString())
        state.SkipWithError("the typed name was not stored");
}
BENCHMARK(BM_TypeOneCharacterIntoTheEnglishName)->Unit(benchmark::kMicrosecond);

// Adding the 10,000 trains of a file to a one-train document through the window (the list box
// filled, the count shown), then taking that back and doing it again. Goal: at most 1 s each.
void BM_AddTenThousandTrainsUndoRedo(benchmark::State& state) {
    Fixture& f = fixture();
    double add = 0, undo = 0, redo = 0;
    const auto timed = [](auto&& run) {
        QElapsedTimer t;
        t.start();
        run();
        QCoreApplication::processEvents(); // lays out and paints the new contents
        return double(t.nsecsElapsed()) / 1e6;
    };
    for (auto _ : state) {
        state.PauseTiming();
        f.editor->session().newDataCommand(); // a dirty document: the question, answered No
        QCoreApplication::processEvents();
        state.ResumeTiming();
        add += timed([&] { f.editor->session().addTrainsFromFiles(); });
        undo += timed([&] { f.editor->document().undo(); });
        redo += timed([&] { f.editor->document().redo(); });
    }
    state.counters["add_ms"] = add / double(state.iterations());
    state.counters["undo_ms"] = undo / double(state.iterations());
    state.counters["redo_ms"] = redo / double(state.iterations());
    if (f.editor->document().list()->count() != kTrains + 1)
        state.SkipWithError("the trains were not added");
}
BENCHMARK(BM_AddTenThousandTrainsUndoRedo)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return zq::bench::runWindowBenchmarks(argc, argv, [] { theFixture.reset(); });
}
