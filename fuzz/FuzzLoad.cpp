// Reads arbitrary bytes as a train data file and as a single-train file, from memory. Whatever
// is accepted must save, load again to the same trains, and save again to the same bytes.
#include "formats/SingleTrainFile.h"
#include "formats/TrainDataFile.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>
#include <span>

namespace {

QByteArray saved(zq::TrainList& list) {
    QByteArray bytes;
    zq::writeTrainData(list, [&bytes](const char* data, qint64 size) {
        bytes.append(data, size);
        return true;
    });
    return bytes;
}

std::span<const unsigned char> spanOf(const QByteArray& bytes) {
    return {reinterpret_cast<const unsigned char*>(bytes.constData()), std::size_t(bytes.size())};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const unsigned char> input(data, size);
    for (auto read : {zq::readTrainDataBytes, zq::readSingleTrainBytes}) {
        zq::LoadResult result = read(input);
        if ((result.status == zq::FileStatus::Ok) != (result.list != nullptr))
            std::abort();
        if (!result.list)
            continue;
        const QByteArray first = saved(*result.list);
        zq::LoadResult again = zq::readTrainDataBytes(spanOf(first));
        if (!again.list || again.list->count() != result.list->count())
            std::abort();
        for (std::int32_t i = 0; i < again.list->count(); ++i)
            if (!(*again.list->find(i) == *result.list->find(i)))
                std::abort();
        if (saved(*again.list) != first)
            std::abort();
    }
    return 0;
}
