#pragma once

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

// In a child: the address space may grow by `headroom` bytes past what the process maps now.
void limitAddressSpace(long long headroom);

} // namespace zq::test
