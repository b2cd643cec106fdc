// Speed of the overview of trains on a document of 100,000 trains (offscreen platform), through
// the real windows: opening the overview until its table is painted, a click on a header
// (sorting by a number column and by a name column), a filter typed into "絞り込み", and a page
// of scrolling. Goal: open, sort and filter within 0.5 s each; a page well within a frame.
// Run: build-release/bin/overview_bench (QT_QPA_PLATFORM defaults to offscreen).
#include "BenchEditor.h"
#include "app/EditorApp.h"
#include "formats/Cp932.h"
#include "formats/TrainDataFile.h"
#include "ui/EditorDialog.h"
#include "ui/overview/OverviewLauncher.h"
#include "ui/overview/OverviewWindow.h"

#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kTrains = 100000;

// Names mix half-width and full-width katakana, kanji and Latin, as modders' files do.
zq::TrainRecord sampleRecord(std::int64_t i) {
    static const char16_t* const kJa[] = {u"ｻﾝﾗｲｽﾞ",     u"サンライズ", u"特急はやて",
                                          u"ＥＦ６６形", u"通勤電車",   u"ﾄﾞｸﾀｰｲｴﾛｰ"};
    zq::TrainRecord r;
    const QString ja = QString::fromUtf16(kJa[i % 6]) + QString::number(i * 7919 % kTrains);
    zq::writeText(r.nameJa, *zq::cp932::encode(ja));
    zq::writeText(r.nameEn, "Train " + std::to_string(i * 104729 % kTrains));
    r.speed = std::int32_t(60 + i * 31 % 300);
    r.fare = std::int32_t(100 + i * 17 % 5000);
    r.trainType = std::int32_t(i % 9);
    r.company = std::int32_t(i % 36);
    return r;
}

// The editor with the file loaded.
struct Fixture : zq::bench::BenchEditor {
    Fixture() : BenchEditor(kTrains, sampleRecord) {
        editor->session().loadCommand();
        QCoreApplication::processEvents();
    }
    std::unique_ptr<zq::ui::OverviewWindow> openOverview() {
        auto window = std::make_unique<zq::ui::OverviewWindow>(
            editor->document(), editor->overview().commands(), *prompts, editor.get());
        window->show();
        QCoreApplication::processEvents(); // laid out and painted
        return window;
    }
};

std::unique_ptr<Fixture> theFixture;

Fixture& fixture() {
    if (!theFixture)
        theFixture = std::make_unique<Fixture>();
    return *theFixture;
}

void BM_OpenOverviewOf100000Trains(benchmark::State& state) {
    Fixture& f = fixture();
    int rows = 0;
    for (auto _ : state) {
        auto window = f.openOverview();
        rows = window->model().rowCount();
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    if (rows != kTrains)
        state.SkipWithError("rows missing");
}
BENCHMARK(BM_OpenOverviewOf100000Trains)->Unit(benchmark::kMillisecond);

void clickHeader(QTableView& table, int column) {
    QHeaderView* header = table.horizontalHeader();
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    QCoreApplication::processEvents();
}

// Clicks on a header, each reversing the direction, until the table is painted again.
void sortBy(benchmark::State& state, zq::OverviewColumn column) {
    auto window = fixture().openOverview();
    for (auto _ : state)
        clickHeader(*window->table(), int(column));
    if (window->model().rowCount() != kTrains || window->model().order().sortColumn() != column)
        state.SkipWithError("not sorted");
}
void BM_SortBySpeed(benchmark::State& state) {
    sortBy(state, zq::OverviewColumn::Speed);
}
void BM_SortByJapaneseName(benchmark::State& state) {
    sortBy(state, zq::OverviewColumn::NameJa);
}
BENCHMARK(BM_SortBySpeed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByJapaneseName)->Unit(benchmark::kMillisecond);

// A part of a name committed into the filter field (as an input method does), until the table
// is painted again; the field is emptied outside the measurement.
void BM_FilterByAPartOfAName(benchmark::State& state) {
    auto window = fixture().openOverview();
    QLineEdit* filter = window->filterEdit();
    int kept = 0;
    for (auto _ : state) {
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("サンライズ1"));
        QCoreApplication::sendEvent(filter, &commit);
        QCoreApplication::processEvents();
        kept = window->model().rowCount();
        state.PauseTiming();
        filter->clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    if (kept == 0 || kept >= kTrains)
        state.SkipWithError("the filter kept nothing or everything");
}
BENCHMARK(BM_FilterByAPartOfAName)->Unit(benchmark::kMillisecond);

// Page Down in the table, until painted: scrolling stays smooth on a large document.
void BM_PageDownInTheTable(benchmark::State& state) {
    auto window = fixture().openOverview();
    QTableView* table = window->table();
    table->setFocus();
    table->setCurrentIndex(window->model().index(0, 1));
    for (auto _ : state) {
        if (table->currentIndex().row() > kTrains - 100)
            table->setCurrentIndex(window->model().index(0, 1));
        QTest::keyClick(table, Qt::Key_PageDown);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_PageDownInTheTable)->Unit(benchmark::kMicrosecond);

// Ctrl+A and Delete in the table (the question answered Yes), until painted: every train but
// the first goes in one step; the undo that brings them back is measured as well.
void BM_DeleteAllButOneOf100000Trains(benchmark::State& state) {
    Fixture& f = fixture();
    auto window = f.openOverview();
    QTableView* table = window->table();
    for (auto _ : state) {
        table->selectAll();
        window->deleteAction()->trigger();
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (f.editor->document().list()->count() != 1)
            state.SkipWithError("not deleted");
        f.editor->document().undo();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteAllButOneOf100000Trains)->Unit(benchmark::kMillisecond);

void BM_UndoTheDeleteOf99999Trains(benchmark::State& state) {
    Fixture& f = fixture();
    auto window = f.openOverview();
    QTableView* table = window->table();
    for (auto _ : state) {
        state.PauseTiming();
        table->selectAll();
        window->deleteAction()->trigger();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        f.editor->document().undo();
        QCoreApplication::processEvents();
    }
    if (f.editor->document().list()->count() != kTrains)
        state.SkipWithError("not brought back");
}
BENCHMARK(BM_UndoTheDeleteOf99999Trains)->Unit(benchmark::kMillisecond);

// Alt+Down on 1,000 rows chosen apart (every 100th) and on a block of 10,000 rows: one step that
// moves them all, until painted; the move is taken back outside the measurement.
void moveChosenRows(benchmark::State& state, int step, int count) {
    Fixture& f = fixture();
    auto window = f.openOverview();
    QTableView* table = window->table();
    std::vector<std::int32_t> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back(1 + i * step);
    for (auto _ : state) {
        state.PauseTiming();
        window->selectLines(lines, lines.front());
        table->setFocus();
        state.ResumeTiming();
        window->moveDownAction()->trigger();
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (window->selectedLines().front() != lines.front() + 1)
            state.SkipWithError("not moved");
        f.editor->document().undo();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
void BM_MoveDown1000RowsApart(benchmark::State& state) {
    moveChosenRows(state, 100, 1000);
}
void BM_MoveDownABlockOf10000Rows(benchmark::State& state) {
    moveChosenRows(state, 1, 10000);
}
BENCHMARK(BM_MoveDown1000RowsApart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveDownABlockOf10000Rows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return zq::bench::runWindowBenchmarks(argc, argv, [] { theFixture.reset(); });
}
