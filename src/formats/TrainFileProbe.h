#pragma once

#include <QByteArray>
#include <QString>
#include <array>

namespace zq {

// What a look at a file's name, size and first bytes says about it, without loading it.
enum class TrainFileKind {
    TrainData,   // "TRDT" header, or a foreign header on a file whose length fits its count
    SingleTrain, // one train block: a ".zqt" name, or one block that does not start with "TRDT"
};

// Why a file cannot be read as the kind it was taken for.
enum class TrainFileProblem {
    None,
    CannotOpen, // `systemReason` says why
    IsFolder,
    IsDevice,           // a device or a socket: reading it would never end or mean nothing
    NotTrainData,       // no "TRDT" and a length that fits no count: some other kind of file
    SingleButTrainData, // a ".zqt" name on a file that starts with "TRDT"
    ShorterThanHeader,  // fewer than 12 bytes
    ShorterThanBlock,   // a single-train file shorter than one block
    Truncated,          // shorter than its count says
};

// What the first bytes of some other kind of file suggest it is.
enum class ForeignLook { Unknown, Json, Csv, Empty };

struct TrainFileProbe {
    TrainFileKind kind = TrainFileKind::TrainData;
    TrainFileProblem problem = TrainFileProblem::None;
    QString systemReason; // for CannotOpen
    qint64 size = 0;
    std::array<char, 4> magic{};  // the first four bytes as they are
    std::int32_t versionWord = 0; // bytes 4..7 of a train data file
    qint64 rawCount = 0;          // the count as the header says it; 1 for a single-train file
    qint64 count = 0;             // trains announced: none when the count is below zero
    qint64 wholeBlocks = 0;       // trains present in full, never more than `count`
    qint64 expectedSize = 0;      // the size the count calls for
    ForeignLook look = ForeignLook::Unknown; // for NotTrainData

    bool ok() const { return problem == TrainFileProblem::None; }
    bool hasTrdtMagic() const { return magic == std::array<char, 4>{'T', 'R', 'D', 'T'}; }
    // A train data file whose header is not "TRDT" with version word 0.
    bool foreignHeader() const {
        return kind == TrainFileKind::TrainData && (!hasTrdtMagic() || versionWord != 0);
    }
};

// Whether the name says single-train file: it ends in ".zqt", in any case.
bool isSingleTrainName(const QString& path);

// Whether `path` is a train data file with a single-train name: ".zqt" on a file that starts
// with "TRDT". Read as one train it would be garbage, and no single-train file replaces it: the
// one place that says so for the editor and the tool.
bool isMisnamedTrainData(const QString& path);

// The first bytes a judgement looks at: the header and enough to tell JSON or CSV.
inline constexpr qint64 kProbeHeadBytes = 64;

// Judges the kind and shape of a file of `size` bytes that begins with `head` (its first
// kProbeHeadBytes, or all of it when shorter): a single-train file when `singleByName` or when
// it is one block that does not start with "TRDT", else a train data file. The one rule for a
// file on disk and a stream judged at its end.
TrainFileProbe judgeTrainFile(qint64 size, const QByteArray& head, bool singleByName);

// Reads at most the first bytes of `path` and judges its kind and shape. A file that is too
// short for its count is reported as Truncated with its shape filled in, so that a lenient
// reader can still take the trains present in full.
TrainFileProbe probeTrainFile(const QString& path);

} // namespace zq
