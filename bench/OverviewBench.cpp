// Speed of the overview of trains on 100,000 trains (offscreen platform): opening it until the
// table is painted, sorting by a number column and by a name column, filtering by a part of a
// name. Goal: each within 0.5 s.
// Run: build-release/bin/overview_bench (QT_QPA_PLATFORM defaults to offscreen).
#include "app/EditorApp.h"
#include "app/ProgramName.h"
#include "formats/Cp932.h"
#include "ui/overview/TrainTableModel.h"

#include <QHeaderView>
#include <QTableView>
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

struct Fixture {
    zq::TrainList list;
    zq::TrainListRows rows{list};
    Fixture() {
        list.reserve(kTrains);
        for (int i = 0; i < kTrains; ++i)
            list.appendCopy(sampleRecord(i));
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// The model and its view made, shown and painted.
void BM_OpenOverviewOf100000Trains(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        zq::TrainTableModel model(f.rows);
        QTableView view;
        view.setModel(&model);
        view.resize(900, 600);
        view.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_OpenOverviewOf100000Trains)->Unit(benchmark::kMillisecond);

struct ShownTable {
    zq::TrainTableModel model{fixture().rows};
    QTableView view;
    ShownTable() {
        view.setModel(&model);
        view.setSortingEnabled(true);
        view.resize(900, 600);
        view.show();
        QCoreApplication::processEvents();
    }
};

// A click on a header: sort and repaint, alternating the direction.
void sortBy(benchmark::State& state, zq::OverviewColumn column) {
    ShownTable t;
    bool descending = false;
    for (auto _ : state) {
        t.view.sortByColumn(int(column), descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        QCoreApplication::processEvents();
        descending = !descending;
    }
    if (t.model.rowCount() != kTrains)
        state.SkipWithError("rows lost");
}
void BM_SortBySpeed(benchmark::State& state) {
    sortBy(state, zq::OverviewColumn::Speed);
}
void BM_SortByJapaneseName(benchmark::State& state) {
    sortBy(state, zq::OverviewColumn::NameJa);
}
BENCHMARK(BM_SortBySpeed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByJapaneseName)->Unit(benchmark::kMillisecond);

// Typing a filter: the rows recomputed and repainted, then the filter cleared.
void BM_FilterByAPartOfAName(benchmark::State& state) {
    ShownTable t;
    int kept = 0;
    for (auto _ : state) {
        t.model.setFilter(QStringLiteral("サンライズ1"));
        QCoreApplication::processEvents();
        kept = t.model.rowCount();
        state.PauseTiming();
        t.model.setFilter({});
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    if (kept == 0 || kept >= kTrains)
        state.SkipWithError("the filter kept nothing or everything");
}
BENCHMARK(BM_FilterByAPartOfAName)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    zq::ProgramName qtArguments(argc, argv);
    zq::EditorApp app(qtArguments.argc(), qtArguments.argv());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
