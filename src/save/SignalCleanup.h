#pragma once

namespace zq {

// Makes SIGINT, SIGTERM and SIGHUP remove the temporary file of a save under way before the
// program ends as those signals end it, so that Ctrl+C leaves nothing behind. For programs
// without an event loop (the tool); the editor's saves end before it handles a signal.
void removeTemporaryFilesOnSignals();

// Called by the save machinery: the temporary file now named `name` in the folder open as
// `folder`, or none (folder -1). The name is kept in a fixed buffer the handler can read.
void noteTemporaryFile(int folder, const char* name);

} // namespace zq
