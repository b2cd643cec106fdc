/*
 * Builds test data for the train block format: records filled from a seed, lists of them, a
 * record's block bytes and a whole data file with its header. It also reads and writes whole
 * files, throwing on failure.
 */
#include "Fixtures.h"

#include "formats/LittleEndian.h"

#include <QFile>
#include <filesystem>
#include <stdexcept>

namespace zq::test {

namespace {
template <std::size_t N> void fill(TextField<N>& field, const std::string& text, int seed) {
    // The | 0x80 keeps every filler byte at 128 or above, so none of them is a zero byte. For seed
    // 1 and byte 0, this gives 31 | 0x80 = 0x9f.
    for (std::size_t i = 0; i < N; ++i) // garbage after the terminator, which must survive
        field[i] = static_cast<char>((seed * 31 + int(i) * 7) | 0x80);
    writeText(field, text);
}
} // namespace

TrainRecord richRecord(int seed) {
    TrainRecord r;
    r.brakeSound = seed % 5;
    r.hornSound = -seed;
    r.driveSound = 0x7fffffff - seed;
    r.startSound = seed * 3;
    r.trainId = -1000 - seed;
    r.trainType = seed % 9;
    r.company = 40 + seed; // outside the list on purpose
    for (int e = 0; e < kPatterns; ++e) {
        auto& p = r.carPatterns[e];
        // Entries 1, 4, 7 and so on keep their default values.
        if (e % 3 == 1) // gaps between the entries in use
            continue;
        p.reverseNumber = static_cast<std::int8_t>(-100 + e + seed);
        fill(p.lighting, "L" + std::to_string(e), seed + e);
        fill(p.body, "\x8e\xd4\x91\xcc" + std::to_string(seed), seed + e + 1); // 車体
        fill(p.light, e == 19 ? "" : "lt", seed + e + 2);
    }
    for (int f = 0; f < kFormations; ++f)
        for (int c = 0; c < kCarPositions; ++c) {
            // The conversion to int8 turns values above 127 into negative bytes: f 0, c 0 and seed
            // 0 give 200, which is stored as -56.
            r.formationImage[f][c] = static_cast<std::int8_t>(200 + f * 7 + c + seed);
            r.formationReversed[f][c] = static_cast<std::int8_t>((f + c + seed) % 3 == 0 ? 1 : -1);
        }
    r.patternCount = 7;
    fill(r.imageFolder, "img" + std::to_string(seed), seed);
    fill(r.descriptionJa, "\x90\xe0\x96\xbe\nline2", seed + 1);
    fill(r.descriptionEn, "desc", seed + 2);
    fill(r.nameEn, "Train " + std::to_string(seed), seed + 3);
    fill(r.nameJa, "\x97\xf1\x8e\xd4" + std::to_string(seed), seed + 4); // 列車
    for (int c = 0; c < kCarPositions; ++c) {
        r.price[c] = -c * 1000 - seed;
        r.runningCost[c] = c * 100 + seed;
        r.capacity[c] = 150 + c - seed;
    }
    r.fare = -seed * 10;
    r.speed = 130 + seed;
    r.standardCars = 9 + seed;
    r.maxCars = -1;
    r.minCars = 0;
    return r;
}

std::unique_ptr<TrainList> richList(int count) {
    auto list = std::make_unique<TrainList>();
    for (int i = 0; i < count; ++i)
        list->appendCopy(richRecord(i));
    return list;
}

QByteArray blockBytes(const TrainRecord& record) {
    // writeTrainBlock takes the record as non-const, so it writes from a copy and leaves the
    // caller's record untouched.
    TrainRecord copy = record;
    QByteArray bytes(qsizetype(kTrainBlockSize), '\0');
    writeTrainBlock(BlockSpan(reinterpret_cast<unsigned char*>(bytes.data()), kTrainBlockSize),
                    copy);
    return bytes;
}

RemovedByBytes::~RemovedByBytes() {
    std::error_code ignored; // a test that failed may have left nothing to remove
    // The error_code overload reports failure in `ignored` instead of throwing, which matters
    // inside a destructor.
    std::filesystem::remove_all(std::filesystem::path(folder.toStdString()), ignored);
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return f.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

QByteArray trainDataBytes(std::int32_t count, const QByteArray& blocks, const char* magic,
                          std::int32_t version) {
    // The header is four magic bytes, then the version and the count as 32-bit little-endian
    // values at offsets 4 and 8. copy_n always reads four chars of magic.
    QByteArray header(12, '\0');
    auto* h = reinterpret_cast<unsigned char*>(header.data());
    std::copy_n(magic, 4, header.data());
    le::write32(h + 4, version);
    le::write32(h + 8, count);
    // The count is not checked against the blocks, so a header can claim more or fewer records
    // than actually follow.
    return header + blocks;
}

} // namespace zq::test
