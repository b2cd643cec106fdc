// Block and file speed of the data layer, beside a plain buffered copy of the same bytes.
// Run: build/bin/formats_bench (the 100,000-train file is made in a temporary folder).
#include "formats/TrainBlock.h"
#include "formats/TrainDataFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kTrains = 100000;

zq::TrainRecord sampleRecord(int i) {
    zq::TrainRecord r;
    r.speed = i;
    zq::writeText(r.carPatterns[i % 20].body, "body");
    return r;
}

// On a memory file system where there is one, so that both sides measure the program's work
// rather than the disk's mood. ZQ_BENCH_DIR picks another folder.
QString scratchFolder() {
    if (const QString chosen = qEnvironmentVariable("ZQ_BENCH_DIR"); !chosen.isEmpty())
        return chosen + QStringLiteral("/zq-bench-XXXXXX"); // e.g. a folder on a real disk
    const QString folder = QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                               ? QStringLiteral("/dev/shm")
                               : QDir::tempPath();
    return folder + QStringLiteral("/zq-bench-XXXXXX");
}

struct BigFile {
    QTemporaryDir dir{scratchFolder()};
    QString path = dir.filePath("TrainData.dat");
    BigFile() {
        zq::TrainList list;
        for (int i = 0; i < kTrains; ++i)
            list.appendCopy(sampleRecord(i));
        zq::saveTrainDataFile(path, list);
    }
};

BigFile& bigFile() {
    static BigFile file;
    return file;
}

void BM_WriteBlock(benchmark::State& state) {
    zq::TrainRecord r = sampleRecord(3);
    std::vector<unsigned char> block(zq::kTrainBlockSize);
    for (auto _ : state) {
        zq::writeTrainBlock(zq::BlockSpan(block.data(), zq::kTrainBlockSize), r);
        benchmark::DoNotOptimize(block.data());
    }
    state.SetBytesProcessed(state.iterations() * zq::kTrainBlockSize);
}
BENCHMARK(BM_WriteBlock);

void BM_ReadBlock(benchmark::State& state) {
    zq::TrainRecord r = sampleRecord(3);
    std::vector<unsigned char> block(zq::kTrainBlockSize);
    zq::writeTrainBlock(zq::BlockSpan(block.data(), zq::kTrainBlockSize), r);
    for (auto _ : state) {
        zq::readTrainBlock(zq::ConstBlockSpan(block.data(), zq::kTrainBlockSize), r);
        benchmark::DoNotOptimize(&r);
    }
    state.SetBytesProcessed(state.iterations() * zq::kTrainBlockSize);
}
BENCHMARK(BM_ReadBlock);

// Appending trains one at a time, as the new-train command and the tool's append do: linear.
void BM_AppendOneAtATime(benchmark::State& state) {
    for (auto _ : state) {
        zq::TrainList list;
        for (int i = 0; i < state.range(0); ++i)
            list.appendNew();
        benchmark::DoNotOptimize(list.find(0));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AppendOneAtATime)->Range(1000, 100000)->Complexity()->Unit(benchmark::kMillisecond);

// Taking trains out of the order one at a time from the end and putting them back, as undoing
// and redoing an append of many trains do: linear.
void BM_DetachAndAttachBack(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        zq::TrainList list;
        for (int i = 0; i < state.range(0); ++i)
            list.appendNew();
        state.ResumeTiming();
        std::vector<zq::TrainRecord*> taken;
        for (auto i = std::int32_t(state.range(0)); i-- > 0;)
            taken.push_back(list.detach(i));
        for (auto it = taken.rbegin(); it != taken.rend(); ++it)
            list.attach(list.count(), *it);
        benchmark::DoNotOptimize(list.count());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DetachAndAttachBack)->Range(1000, 100000)->Complexity()->Unit(benchmark::kMillisecond);

// The yardstick: read the file and write its bytes to another file through a buffer; made
// durable as a save is (flushed to disk) when `durable`.
void copyBigFile(benchmark::State& state, bool durable) {
    const QString out = bigFile().dir.filePath("copy.dat");
    std::vector<char> buffer(64 * zq::kTrainBlockSize);
    for (auto _ : state) {
        QFile::remove(out);
        QFile in(bigFile().path), to(out);
        in.open(QIODevice::ReadOnly);
        to.open(QIODevice::WriteOnly);
        for (qint64 n; (n = in.read(buffer.data(), qint64(buffer.size()))) > 0;)
            to.write(buffer.data(), n);
        to.flush();
        if (durable)
            ::fsync(to.handle());
    }
    state.SetBytesProcessed(state.iterations() * QFile(bigFile().path).size());
}

void BM_PlainCopy100k(benchmark::State& state) {
    copyBigFile(state, false);
}
BENCHMARK(BM_PlainCopy100k)->Unit(benchmark::kMillisecond);

// The yardstick a save is held to.
void BM_DurableCopy100k(benchmark::State& state) {
    copyBigFile(state, true);
}
BENCHMARK(BM_DurableCopy100k)->Unit(benchmark::kMillisecond);

void BM_LoadSave100k(benchmark::State& state) {
    const QString out = bigFile().dir.filePath("saved.dat");
    for (auto _ : state) {
        QFile::remove(out); // a new target each time: no backup, as with the plain copy
        auto loaded = zq::loadTrainDataFile(bigFile().path);
        zq::saveTrainDataFile(out, *loaded.list);
        state.PauseTiming(); // releasing the document is neither loading nor saving
        loaded.list.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * QFile(bigFile().path).size());
}
BENCHMARK(BM_LoadSave100k)->Unit(benchmark::kMillisecond);

void BM_Load100k(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(zq::loadTrainDataFile(bigFile().path).list);
}
BENCHMARK(BM_Load100k)->Unit(benchmark::kMillisecond);

void BM_Save100k(benchmark::State& state) {
    const QString out = bigFile().dir.filePath("saved.dat");
    auto loaded = zq::loadTrainDataFile(bigFile().path);
    for (auto _ : state) {
        QFile::remove(out);
        zq::saveTrainDataFile(out, *loaded.list);
    }
}
BENCHMARK(BM_Save100k)->Unit(benchmark::kMillisecond);

// Peak memory of a load as a multiple of the file size, measured in a fresh process so that no
// memory freed by an earlier benchmark is reused unseen.
long residentKiB(const char* key) {
    QFile status("/proc/self/status");
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qsizetype(std::strlen(key))).trimmed().split(' ').first().toLong();
    return 0;
}

int measurePeakLoad(const char* path) {
    const long before = residentKiB("VmRSS:");
    auto loaded = zq::loadTrainDataFile(QString::fromLocal8Bit(path));
    const long peak = residentKiB("VmHWM:");
    std::printf("%ld\n", (peak - before) * 1024L);
    return loaded.list ? 0 : 1;
}

void BM_LoadPeakMemory100k(benchmark::State& state) {
    const QString path = bigFile().path;
    const double fileSize = double(QFile(path).size());
    double ratio = 0;
    for (auto _ : state) {
        QProcess child;
        child.start(QFile::symLinkTarget("/proc/self/exe"), {"--peak-load", path});
        child.waitForFinished(-1);
        ratio = child.readAllStandardOutput().trimmed().toDouble() / fileSize;
    }
    state.counters["peak_over_file_size"] = ratio;
}
BENCHMARK(BM_LoadPeakMemory100k)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--peak-load") == 0)
        return measurePeakLoad(argv[2]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
