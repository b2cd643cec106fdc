#pragma once

#include <QByteArray>
#include <functional>
#include <vector>

namespace zq::test {

// Runs `body` in a forked child and returns its result (or -1 when it died). With `asNobody`
// the child drops root first, so that permission bits stop it as they stop a user; with
// `fileSizeLimit` it cannot write files past that many bytes, as on a full disk. With `uid`
// (and `gid`, `groups`) it becomes that user, member of those groups, in place of nobody.
struct ChildOptions {
    bool asNobody = false;
    long fileSizeLimit = -1;
    int uid = -1;
    int gid = -1;
    std::vector<unsigned> groups = {};
};
int runInChild(const ChildOptions& options, const std::function<int()>& body);

// A copy of the program at `path` that any user can run, for a child that drops root: the
// checkout may lie in a folder only its owner can enter (root's home, a 0700 home, a
// `mktemp -d` folder). Made once per process, in a fresh 0755 folder under /tmp.
QByteArray programAnyUserCanRun(const char* path);

// In a child: the address space may grow by `headroom` bytes past what the process maps now.
void limitAddressSpace(long long headroom);

} // namespace zq::test
