/*
 * Loads and saves train files as the editor does, turning the library's FileStatus results into
 * messages for the user. A stream has no file to probe, so it is read as any input. A named file
 * is probed first, and a probe problem is reported as it stands. It is then loaded by its probed
 * kind (loadAsEditor) or by its name (loadByName). A save to a ".zqt" name must hold exactly one
 * train. writeTrainData sends a list's file bytes to an Output.
 */
#include "cli/EditorFiles.h"

#include "cli/StreamInput.h"
#include "cli/TrainFileReader.h"
#include "formats/EditorOpen.h"
#include "formats/SingleTrainFile.h"
#include "formats/TrainBlock.h"
#include "formats/TrainDataFile.h"

namespace zq::cli {

namespace {

// Whether the save went through; when not, `error` says why.
bool saved(FileStatus status, QString& error) {
    // Each save status maps to a message for the user; only Ok succeeds.
    switch (status) {
    case FileStatus::Ok:
        return true;
    case FileStatus::CannotWrite:
        error = QStringLiteral("cannot open for writing");
        return false;
    case FileStatus::WriteFailed:
        error = QStringLiteral("write error (disk full?); the file was left as it was");
        return false;
    case FileStatus::OutOfMemory:
        error = QStringLiteral("not enough memory to keep the old content while writing in "
                               "place; nothing was written");
        return false;
    case FileStatus::Damaged:
        error = QStringLiteral("write error (disk full?); writing in place failed and the old "
                               "content could not be put back: the file is damaged (its old "
                               "content is kept in a safety copy, see the next load)");
        return false;
    case FileStatus::NotRegularFile:
        error = QStringLiteral("is not a regular file (a folder, a device, a pipe, a socket or "
                               "a file of /proc); the tool writes only regular files");
        return false;
    case FileStatus::Busy:
        error = QStringLiteral("another program is saving this file; try again when it is done");
        return false;
    case FileStatus::NoSafetyCopy:
        error = QStringLiteral("must be written in place, but no copy of its old content could "
                               "be made (neither beside it nor in the state folder); nothing "
                               "was written");
        return false;
    // Statuses that come from reading get a general message if they ever arrive here.
    case FileStatus::CannotOpen: // not given by a save
    case FileStatus::ShorterThanCount:
    case FileStatus::ShorterThanBlock:
    case FileStatus::ReadFailed:
        error = QStringLiteral("cannot write");
        return false;
    }
    // Reached only by a value outside the listed cases.
    return false;
}

// Why a load failed, for the user. `lookedSingle` tells that a train data file was asked for
// where the length said one block.
QString loadError(const LoadResult& loaded, bool lookedSingle, const TrainFileProbe& probe) {
    // Statuses that belong to saving fall through to the general "cannot read".
    switch (loaded.status) {
    case FileStatus::CannotOpen:
        return QStringLiteral("cannot open for reading and writing, as the editor opens the "
                              "files it loads: ") +
               loaded.reason;
    case FileStatus::ShorterThanCount:
        // For example, a file named "trains.bin" that is exactly one block long, loaded by name,
        // is read as train data. Its count may then ask for more than the file holds, so the
        // message says why.
        return lookedSingle ? QStringLiteral("is one train block long, but its name does not "
                                             "end in \".zqt\"; read as a train data file, as "
                                             "the editor loads it, it is shorter than its count "
                                             "says")
                            : QStringLiteral("is shorter than its count says");
    case FileStatus::ShorterThanBlock:
        return QStringLiteral("is shorter than one %1-byte train block").arg(kTrainBlockSize);
    case FileStatus::OutOfMemory:
        // The count in the message is the probe's, from the file's header.
        return QStringLiteral("its count says %1 trains, more than fit in the memory available")
            .arg(probe.count);
    case FileStatus::ReadFailed:
        return QStringLiteral("a read failed, or the file changed while it was read");
    case FileStatus::Ok:
    case FileStatus::CannotWrite:
    case FileStatus::WriteFailed:
    case FileStatus::Damaged:
    case FileStatus::NotRegularFile:
    case FileStatus::Busy:
    case FileStatus::NoSafetyCopy:
        break;
    }
    return QStringLiteral("cannot read");
}

// The list of a load, or none with `error` saying why.
std::unique_ptr<TrainList> loadedList(const QString& argument, LoadResult loaded, bool lookedSingle,
                                      const TrainFileProbe& probe, QString& error) {
    // On failure the partly loaded result is dropped and only the message is kept.
    if (loaded.status != FileStatus::Ok) {
        error = loadError(loaded, lookedSingle, probe);
        return nullptr;
    }
    // The shape is noted only when the load took the file as the kind its length suggested.
    if (!lookedSingle)
        noteShape(argument, probe);
    // The list is moved out of the LoadResult that was passed by value.
    return std::move(loaded.list);
}

// A stream has no name to go by and cannot be opened for writing: its kind is judged by what it
// carried, and it is read as the tool reads any input.
std::unique_ptr<TrainList> loadStream(const QString& argument, QString& error, bool* singleTrain) {
    // The kind starts as train data and is replaced by whatever readTrainList finds. singleTrain
    // is written only when a list was read.
    TrainFileKind kind = TrainFileKind::TrainData;
    auto list = readTrainList(argument, error, &kind);
    if (list && singleTrain)
        *singleTrain = kind == TrainFileKind::SingleTrain;
    return list;
}

} // namespace

std::unique_ptr<TrainList> loadAsEditor(const QString& path, QString& error, bool* singleTrain) {
    // A stream is checked first: probing it by path would use up its bytes.
    if (inputSource(path).stream)
        return loadStream(path, error, singleTrain);
    // A look at the header says best what is wrong with a file that cannot be read at all.
    const TrainFileProbe probe = probeTrainFile(path);
    if (!probe.ok()) {
        error = problemText(probe);
        return nullptr;
    }
    // singleTrain is set from the probe even when the load below then fails.
    if (singleTrain)
        *singleTrain = probe.kind == TrainFileKind::SingleTrain;
    // The load goes by the probed kind, so a one-block file is read as a single train whatever its
    // name.
    return loadedList(path, loadAs(path, probe.kind), false, probe, error);
}

std::unique_ptr<TrainList> loadByName(const QString& path, QString& error) {
    if (inputSource(path).stream)
        return loadStream(path, error, nullptr);
    const TrainFileProbe probe = probeTrainFile(path);
    if (!probe.ok()) {
        error = problemText(probe);
        return nullptr;
    }
    // lookedSingle is true only when the name asks for train data but the length says one block.
    const bool single = kindByName(path) == TrainFileKind::SingleTrain;
    return loadedList(path, zq::loadByName(path),
                      !single && probe.kind == TrainFileKind::SingleTrain, probe, error);
}

bool saveAsEditor(const QString& path, TrainList& list, QString& error) {
    // For example, saving 3 trains to "a.zqt" is refused before anything is written.
    if (kindByName(path) == TrainFileKind::SingleTrain && list.count() != 1) {
        error = QStringLiteral("a single-train file (\".zqt\") holds one train, not %1")
                    .arg(list.count());
        return false;
    }
    return saved(saveByName(path, list), error);
}

// The record is written as a single-train file whatever the path's name.
bool exportAsEditor(const QString& path, TrainRecord& record, QString& error) {
    return saved(saveSingleTrainFile(path, record), error);
}

bool writeTrainData(Output& out, TrainList& list) {
    // The callback always reports success; whether the bytes reached the output is known only from
    // out.finish().
    zq::writeTrainData(list, [&out](const char* data, qint64 size) {
        out << std::string_view(data, std::size_t(size));
        return true;
    });
    return out.finish();
}

} // namespace zq::cli
