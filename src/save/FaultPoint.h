#pragma once

namespace zq {

// The kinds of write a save does. Each calls faultPoint() after every piece it wrote, so that
// a test can stop the process in the middle of that write, as a kill or a power cut would.
enum class FaultPoint {
    BackupCopy,    // the one-time backup's copy of the old file
    TemporaryFile, // the new content in a temporary file
    BeforeRename,  // the temporary file is complete and named, not yet in place
    SafetyCopy,    // the copy of the old content made before writing in place
    InPlaceWrite,  // the new content over the old file's bytes
};

using FaultHook = void (*)(FaultPoint);

// Sets the function called at each fault point (none by default: then nothing happens).
void setFaultHook(FaultHook hook);
void faultPoint(FaultPoint point);

} // namespace zq
