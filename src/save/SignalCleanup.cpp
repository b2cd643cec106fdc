#include "save/SignalCleanup.h"

#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace zq {

namespace {

// The handler reads these while the program may be writing them: the folder is set last and
// cleared first, so that a half-copied name is never used.
char g_name[NAME_MAX + 1];
std::atomic<int> g_folder{-1};

void removeAndEnd(int signal) {
    const int folder = g_folder.exchange(-1);
    if (folder >= 0)
        ::unlinkat(folder, g_name, 0);
    std::signal(signal, SIG_DFL);
    ::raise(signal);
}

} // namespace

void removeTemporaryFilesOnSignals() {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction action {};
        action.sa_handler = removeAndEnd;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, nullptr);
    }
}

void noteTemporaryFile(int folder, const char* name) {
    g_folder.store(-1);
    if (folder < 0 || std::strlen(name) > NAME_MAX)
        return;
    std::strcpy(g_name, name);
    g_folder.store(folder);
}

} // namespace zq
