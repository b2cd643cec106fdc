// Writes the tool benchmarks' train data file: `cli_bench_file OUT [TRAINS]` (100,000 trains
// unless told), for timing the tool from the shell (bench/cli_hyperfine.sh).
#include "CliSampleTrains.h"
#include "formats/TrainDataFile.h"
#include "model/TrainList.h"

#include <QString>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: cli_bench_file OUT [TRAINS]\n");
        return 2;
    }
    char* end = nullptr;
    const long trains = argc == 3 ? std::strtol(argv[2], &end, 10) : 100000;
    if (argc == 3 && (*argv[2] == '\0' || *end != '\0' || trains < 0 || trains > 10000000)) {
        std::fprintf(stderr, "cli_bench_file: TRAINS must be a count from 0 to 10000000\n");
        return 2;
    }
    zq::TrainList list;
    for (long i = 0; i < trains; ++i)
        list.appendCopy(zq::bench::sampleRecord(int(i)));
    if (zq::saveTrainDataFile(QString::fromLocal8Bit(argv[1]), list) != zq::FileStatus::Ok) {
        std::fprintf(stderr, "cli_bench_file: %s: not written\n", argv[1]);
        return 1;
    }
    return 0;
}
