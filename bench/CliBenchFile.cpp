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
    const int trains = argc == 3 ? std::atoi(argv[2]) : 100000;
    zq::TrainList list;
    for (int i = 0; i < trains; ++i)
        list.appendCopy(zq::bench::sampleRecord(i));
    zq::saveTrainDataFile(QString::fromLocal8Bit(argv[1]), list);
    return 0;
}
