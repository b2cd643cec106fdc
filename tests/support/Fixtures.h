#pragma once

#include "formats/TrainBlock.h"
#include "model/TrainList.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace zq::test {

// A record that exercises every corner of the block: bytes after terminators, 8-bit values of
// 128 and above, patterns in use with gaps, negative numbers. Different seeds differ everywhere.
TrainRecord richRecord(int seed);

// A list of `count` rich records.
std::unique_ptr<TrainList> richList(int count);

// The block bytes of a record as the writer produces them (patternCount updated in a copy).
QByteArray blockBytes(const TrainRecord& record);

QByteArray readAll(const QString& path);
void writeAll(const QString& path, const QByteArray& bytes);

// Removes `folder` and all in it when it goes, by the names' bytes: QTemporaryDir cannot remove
// a name that is not UTF-8.
struct RemovedByBytes {
    QByteArray folder;
    ~RemovedByBytes();
};

// A train data file's bytes: header with `count`, then the blocks as given.
QByteArray trainDataBytes(std::int32_t count, const QByteArray& blocks, const char* magic = "TRDT",
                          std::int32_t version = 0);

} // namespace zq::test
