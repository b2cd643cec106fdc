// Feeds arbitrary text to build's JSON reader: it must either give trains or say what is wrong,
// never both, never neither, and never crash.
#include "cli/TrainJson.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zq::cli::FaultList errors;
    const auto list = zq::cli::trainsFromJson(
        QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), errors);
    if ((list != nullptr) == !errors.empty())
        std::abort();
    return 0;
}
