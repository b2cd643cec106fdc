#pragma once

#include <functional>

namespace zq::test {

// Runs `body` in a forked child and returns its result (or -1 when it died). With `asNobody`
// the child drops root first, so that permission bits stop it as they stop a user; with
// `fileSizeLimit` it cannot write files past that many bytes, as on a full disk.
struct ChildOptions {
    bool asNobody = false;
    long fileSizeLimit = -1;
};
int runInChild(const ChildOptions& options, const std::function<int()>& body);

} // namespace zq::test
