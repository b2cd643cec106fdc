/*
 * Before a command changes a file, checks that no interrupted in-place save left a safety copy of
 * it, then takes the file's lock. Each refusal is reported through complain and returns false, so
 * the caller only has to stop.
 */
#include "cli/ChangeGuard.h"

#include "cli/Output.h"
#include "save/FileName.h"
#include "save/SafetyCopy.h"

#include <QFile>

namespace zq::cli {

bool interruptedSave(const QString& path) {
    const QByteArray copy = findSafetyCopy(fileNameBytes(path));
    if (copy.isEmpty())
        return false;
    const QString name = fileNameFromBytes(copy);
    complain(path, QStringLiteral("a save of this file was interrupted while it was written in "
                                  "place, so it may be damaged; its content from before that save "
                                  "is kept in %1. To put it back: cp -- '%1' '%2' && rm -- '%1' "
                                  "(or open the file in the editor, which offers it). Nothing was "
                                  "done")
                       .arg(name, path));
    return true;
}

// The safety copy is looked for before the lock is taken, so a file that may be damaged is refused
// without waiting for the lock at all.
bool guardChange(const QString& path, FileLock& lock) {
    if (interruptedSave(path))
        return false;
    SaveStatus status = SaveStatus::Ok;
    // Only SaveStatus::Ok counts as the lock being held; any other status ends the command with
    // the message below.
    lock = FileLock::acquire(fileNameBytes(path), kSaveLockWaitMs, status);
    if (status == SaveStatus::Ok)
        return true;
    complain(path, QStringLiteral("another program (the editor or zqtrain-cli) kept this file "
                                  "locked while saving it; nothing was done, try again"));
    return false;
}

} // namespace zq::cli
