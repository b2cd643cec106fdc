/*
 * Judges a train file's kind and problems from its name, size and first bytes, without loading its
 * trains. probeTrainFile uses stat to turn away folders and devices before opening, then reads
 * kProbeHeadBytes and passes them to judgeTrainFile. judgeTrainFile applies either the
 * single-train rules or the train-data rules, which read the header through TrainDataHeader.
 * lookOf guesses what a foreign file is.
 */
#include "formats/TrainFileProbe.h"

#include "formats/TrainBlock.h"
#include "formats/TrainDataHeader.h"
#include "save/FileName.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace zq {

namespace {

constexpr qint64 kBlock = qint64(kTrainBlockSize);

ForeignLook lookOf(const QByteArray& head) {
    QByteArray start = head;
    // The byte-order mark is removed before trimming, so a JSON file that starts with one is still
    // seen as Json.
    if (start.startsWith("\xEF\xBB\xBF"))
        start.remove(0, 3);
    start = start.trimmed();
    if (start.isEmpty())
        return head.isEmpty() ? ForeignLook::Empty : ForeignLook::Unknown;
    if (start.startsWith('{') || start.startsWith('['))
        return ForeignLook::Json;
    if (start.startsWith("index,"))
        return ForeignLook::Csv;
    return ForeignLook::Unknown;
}

void judgeSingleTrain(TrainFileProbe& p) {
    p.kind = TrainFileKind::SingleTrain;
    p.rawCount = p.count = 1;
    p.expectedSize = kBlock;
    // A file longer than one block still counts one whole block, because only the first block is
    // read.
    p.wholeBlocks = p.size >= kBlock ? 1 : 0;
    // The magic is tested before the length, so a short ".zqt" file that starts with "TRDT"
    // reports SingleButTrainData.
    if (p.hasTrdtMagic())
        p.problem = TrainFileProblem::SingleButTrainData;
    else if (p.size < kBlock)
        p.problem = TrainFileProblem::ShorterThanBlock;
}

void judgeTrainData(TrainFileProbe& p, const QByteArray& head) {
    p.kind = TrainFileKind::TrainData;
    if (p.size < kTrainDataHeaderSize || head.size() < kTrainDataHeaderSize) {
        // A file cut inside the magic still counts as a short train data file. "TRD" gives
        // ShorterThanHeader, while a 5-byte "hello" gives NotTrainData.
        p.problem = p.size == 0 || p.hasTrdtMagic() || head.startsWith("TRD")
                        ? TrainFileProblem::ShorterThanHeader
                        : TrainFileProblem::NotTrainData;
        p.look = lookOf(head);
        return;
    }
    const TrainDataHeader header =
        readTrainDataHeader(reinterpret_cast<const unsigned char*>(head.constData()));
    p.versionWord = header.versionWord;
    p.rawCount = header.rawCount;
    p.count = header.count();
    p.expectedSize = header.expectedSize();
    p.wholeBlocks = header.wholeBlocks(p.size);
    // Without "TRDT" only a length that fits the count says train data: the editor does not
    // compare the header, but anything else would be read as nonsense.
    if (!p.hasTrdtMagic() && (p.rawCount < 0 || p.size != p.expectedSize)) {
        p.problem = TrainFileProblem::NotTrainData;
        p.look = lookOf(head);
    } else if (p.wholeBlocks < p.count) {
        p.problem = TrainFileProblem::Truncated;
    }
}

} // namespace

bool isSingleTrainName(const QString& path) {
    return path.endsWith(QStringLiteral(".zqt"), Qt::CaseInsensitive);
}

bool isMisnamedTrainData(const QString& path) {
    return isSingleTrainName(path) &&
           probeTrainFile(path).problem == TrainFileProblem::SingleButTrainData;
}

TrainFileProbe probeTrainFile(const QString& path) {
    TrainFileProbe p;
    // The kind is set from the name first, so the early returns below still carry it.
    p.kind = isSingleTrainName(path) ? TrainFileKind::SingleTrain : TrainFileKind::TrainData;
    struct stat st {};
    // A failed stat is not final: the open below is still tried and reports its own reason.
    const bool known = ::stat(fileNameBytes(path).constData(), &st) == 0;
    if (known && S_ISDIR(st.st_mode)) {
        p.problem = TrainFileProblem::IsFolder;
        return p;
    }
    if (known && (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) || S_ISSOCK(st.st_mode))) {
        p.problem = TrainFileProblem::IsDevice; // not even opened: that can block or act
        return p;
    }
    QFile file;
    if (!openFileByName(file, path, QIODevice::ReadOnly, p.systemReason)) {
        p.problem = TrainFileProblem::CannotOpen;
        return p;
    }
    return judgeTrainFile(file.size(), file.read(kProbeHeadBytes), isSingleTrainName(path));
}

TrainFileProbe judgeTrainFile(qint64 size, const QByteArray& head, bool singleByName) {
    TrainFileProbe p;
    p.size = size;
    // A head shorter than 4 bytes leaves the remaining magic bytes zero, so hasTrdtMagic is false
    // for it.
    std::copy_n(head.constData(), std::min<qsizetype>(4, head.size()), p.magic.begin());
    // Without the name, only an exact one-block length without "TRDT" means a single train. A
    // "TRDT" file of exactly 3660 bytes goes to the train-data rules.
    if (singleByName || (p.size == kBlock && !p.hasTrdtMagic()))
        judgeSingleTrain(p);
    else
        judgeTrainData(p, head);
    return p;
}

} // namespace zq
