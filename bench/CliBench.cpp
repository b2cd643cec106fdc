// zqtrain-cli dump of a 100,000-train file as JSON (and CSV), beside a plain read of the same
// bytes and a copy of them by cat, and build of that JSON and of that CSV back into the file
// beside a plain read of the JSON, in the same run. Peak memory is the largest of the tool runs
// so far: the CSV row (after the JSON's) shows the larger of the two. Run: build/bin/cli_bench (the
// files are made in a temporary folder). The build rows show the tool's peak memory (the largest of
// the tool runs so far) beside the sizes of the JSON and of the train data file, whose sum is its
// goal.
#include "CliSampleTrains.h"
#include "cli/JsonTrainStream.h"
#include "cli/Output.h"
#include "cli/TrainCsv.h"
#include "cli/TrainFileReader.h"
#include "cli/TrainJson.h"
#include "formats/TrainBlock.h"
#include "formats/TrainDataFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

using zq::bench::sampleRecord;

constexpr int kTrains = 100000;

QString scratchFolder() {
    const QString folder = QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                               ? QStringLiteral("/dev/shm")
                               : QDir::tempPath();
    return folder + QStringLiteral("/zq-cli-bench-XXXXXX");
}

struct BigFile {
    QTemporaryDir dir{scratchFolder()};
    QString path = dir.filePath("TrainData.dat");
    QString json = dir.filePath("TrainData.json");
    QString csv = dir.filePath("TrainData.csv");
    qint64 size = 0;
    qint64 jsonSize = 0;
    qint64 csvSize = 0;
    BigFile() {
        zq::TrainList list;
        for (int i = 0; i < kTrains; ++i)
            list.appendCopy(sampleRecord(i));
        zq::saveTrainDataFile(path, list);
        size = QFileInfo(path).size();
        std::FILE* out = std::fopen(QFile::encodeName(json).constData(), "w");
        {
            zq::cli::Output text(out);
            zq::cli::TrainJsonWriter writer(text);
            zq::cli::readTrains(path, zq::cli::ReadMode::Strict,
                                [&writer](qint64, const zq::TrainRecord& r) { writer.add(r); });
            writer.finish();
        }
        std::fclose(out);
        jsonSize = QFileInfo(json).size();
        out = std::fopen(QFile::encodeName(csv).constData(), "w");
        {
            zq::cli::Output text(out);
            zq::cli::TrainCsvWriter writer(text);
            zq::cli::readTrains(
                path, zq::cli::ReadMode::Strict,
                [&writer](qint64 i, const zq::TrainRecord& r) { writer.add(i, r); });
            writer.finish();
        }
        std::fclose(out);
        csvSize = QFileInfo(csv).size();
    }
};

BigFile& bigFile() {
    static BigFile file;
    return file;
}

// The yardstick: every byte of the file read through a buffer, nothing made of it.
void BM_PlainRead100k(benchmark::State& state) {
    bigFile(); // made before the clock runs
    std::vector<char> buffer(64 * zq::kTrainBlockSize);
    for (auto _ : state) {
        QFile in(bigFile().path);
        in.open(QIODevice::ReadOnly);
        qint64 total = 0;
        for (qint64 n; (n = in.read(buffer.data(), qint64(buffer.size()))) > 0;)
            total += n;
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * bigFile().size);
}
BENCHMARK(BM_PlainRead100k)->Unit(benchmark::kMillisecond);

// The dump's own work in this process: read, convert, write the text to /dev/null.
template <class Writer> void dumpTo(std::FILE* sink) {
    zq::cli::Output out(sink);
    Writer writer(out);
    zq::cli::readTrains(bigFile().path, zq::cli::ReadMode::Strict,
                        [&writer](qint64 i, const zq::TrainRecord& r) {
                            if constexpr (std::is_same_v<Writer, zq::cli::TrainJsonWriter>)
                                writer.add(r);
                            else
                                writer.add(i, r);
                        });
    writer.finish();
    out.finish();
}

void BM_DumpJson100k(benchmark::State& state) {
    std::FILE* sink = std::fopen("/dev/null", "w");
    for (auto _ : state)
        dumpTo<zq::cli::TrainJsonWriter>(sink);
    std::fclose(sink);
    state.SetBytesProcessed(state.iterations() * bigFile().size);
}
BENCHMARK(BM_DumpJson100k)->Unit(benchmark::kMillisecond);

void BM_DumpCsv100k(benchmark::State& state) {
    std::FILE* sink = std::fopen("/dev/null", "w");
    for (auto _ : state)
        dumpTo<zq::cli::TrainCsvWriter>(sink);
    std::fclose(sink);
    state.SetBytesProcessed(state.iterations() * bigFile().size);
}
BENCHMARK(BM_DumpCsv100k)->Unit(benchmark::kMillisecond);

double megabytes(double bytes) {
    return bytes / (1024.0 * 1024.0);
}

// Processor time (user and system) of the finished child processes so far, in seconds: on a
// machine shared with other work it varies less than the time on the clock.
double childSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs `command` once per round, with the tool's processor time per round as a counter.
void runTool(benchmark::State& state, const std::string& command, const char* failure,
             const std::function<void()>& before = {}) {
    const double start = childSeconds();
    for (auto _ : state) {
        if (before) {
            state.PauseTiming();
            before();
            state.ResumeTiming();
        }
        if (std::system(command.c_str()) != 0)
            state.SkipWithError(failure);
    }
    state.counters["cpu_s"] = (childSeconds() - start) / double(state.iterations());
}

// What a user waits for: the real tool, started afresh, its output into /dev/null.
void BM_DumpJsonTool100k(benchmark::State& state) {
    const std::string command =
        std::string(ZQ_CLI_PATH) + " dump '" + bigFile().path.toStdString() + "' > /dev/null";
    runTool(state, command, "zqtrain-cli dump failed");
    state.SetBytesProcessed(state.iterations() * bigFile().size);
}
BENCHMARK(BM_DumpJsonTool100k)->Unit(benchmark::kMillisecond)->UseRealTime();

// The dump as a user makes the JSON that build reads back: into a file beside the train data.
void BM_DumpJsonToolToFile100k(benchmark::State& state) {
    const std::string command = std::string(ZQ_CLI_PATH) + " dump '" +
                                bigFile().path.toStdString() + "' > '" +
                                bigFile().dir.filePath("Dumped.json").toStdString() + "'";
    runTool(state, command, "zqtrain-cli dump failed");
    state.SetBytesProcessed(state.iterations() * bigFile().size);
}
BENCHMARK(BM_DumpJsonToolToFile100k)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly();

// The yardstick for the dump to a file: the train data file's bytes copied to a file by cat.
void BM_CatToFile100k(benchmark::State& state) {
    const std::string command = "cat '" + bigFile().path.toStdString() + "' > '" +
                                bigFile().dir.filePath("Copied.dat").toStdString() + "'";
    runTool(state, command, "cat failed");
    state.SetBytesProcessed(state.iterations() * bigFile().size);
}
BENCHMARK(BM_CatToFile100k)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly();

// The yardstick for build: every byte of the JSON read through a buffer.
void BM_PlainReadJson100k(benchmark::State& state) {
    bigFile();
    std::vector<char> buffer(1 << 16);
    for (auto _ : state) {
        std::FILE* in = std::fopen(QFile::encodeName(bigFile().json).constData(), "rb");
        qint64 total = 0;
        for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), in)) > 0;)
            total += qint64(n);
        std::fclose(in);
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * bigFile().jsonSize);
}
BENCHMARK(BM_PlainReadJson100k)->Unit(benchmark::kMillisecond);

// The parser's half of build, which reads on a thread of its own: the JSON split into a tree
// per train, nothing taken from the trees. The other half takes the trees while this one reads.
void BM_SplitJson100k(benchmark::State& state) {
    bigFile();
    for (auto _ : state) {
        std::FILE* in = std::fopen(QFile::encodeName(bigFile().json).constData(), "rb");
        if (!in) {
            state.SkipWithError("the JSON cannot be opened");
            break;
        }
        zq::cli::FaultList errors;
        qint64 trains = 0;
        const bool read = zq::cli::readJsonTrains(
            in, bigFile().jsonSize,
            [&trains](qint64, zq::cli::JsonTree&) {
                ++trains;
                return true;
            },
            [](const QString&) {}, errors);
        std::fclose(in);
        if (!read || trains != kTrains)
            state.SkipWithError("the JSON was not read whole");
    }
    state.SetBytesProcessed(state.iterations() * bigFile().jsonSize);
}
BENCHMARK(BM_SplitJson100k)->Unit(benchmark::kMillisecond);

// What a user waits for: the real tool builds the train data file from what dump wrote, the
// JSON (range 0) or the CSV (range 1).
void BM_BuildTool100k(benchmark::State& state) {
    const QString target = bigFile().dir.filePath("Built.dat");
    const bool csv = state.range(0) == 1;
    const QString input = csv ? bigFile().csv : bigFile().json;
    const std::string command = std::string(ZQ_CLI_PATH) + " build '" + input.toStdString() +
                                "' -o '" + target.toStdString() + "'";
    // No backup of the last round's file.
    runTool(state, command, "zqtrain-cli build failed", [&target] { QFile::remove(target); });
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    state.counters["peak_MB"] = megabytes(double(usage.ru_maxrss) * 1024.0);
    const qint64 inputSize = csv ? bigFile().csvSize : bigFile().jsonSize;
    state.counters["input_MB"] = megabytes(double(inputSize));
    state.counters["dat_MB"] = megabytes(double(bigFile().size));
    state.SetBytesProcessed(state.iterations() * inputSize);
}
BENCHMARK(BM_BuildTool100k)
    ->ArgName("csv")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly();

} // namespace

BENCHMARK_MAIN();
