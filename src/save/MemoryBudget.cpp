#include "save/MemoryBudget.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace zq {

namespace {

constexpr qint64 kUnlimited = std::numeric_limits<qint64>::max();

qint64 pageSize() {
    const long size = sysconf(_SC_PAGESIZE);
    return size > 0 ? size : 4096;
}

// MemAvailable plus SwapFree from /proc/meminfo; unlimited when the file cannot be read.
qint64 systemAvailable() {
    std::ifstream in("/proc/meminfo");
    qint64 total = 0;
    bool found = false;
    for (std::string key; in >> key;) {
        qint64 kib = 0;
        in >> kib;
        in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        if (key == "MemAvailable:" || key == "SwapFree:") {
            total += kib * 1024;
            found = true;
        }
    }
    return found ? total : kUnlimited;
}

// What a resource limit leaves beside what is in use already.
qint64 limitLeft(int resource, qint64 used) {
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return kUnlimited;
    return std::max<qint64>(0, qint64(limit.rlim_cur) - used);
}

// The address-space and data limits, against this process's size and data from /proc.
qint64 processLimitsLeft() {
    std::ifstream in("/proc/self/statm");
    qint64 size = 0, resident = 0, shared = 0, text = 0, lib = 0, data = 0;
    if (!(in >> size >> resident >> shared >> text >> lib >> data))
        size = data = 0;
    const qint64 page = pageSize();
    return std::min(limitLeft(RLIMIT_AS, size * page), limitLeft(RLIMIT_DATA, data * page));
}

qint64 readNumber(const std::string& path) {
    std::ifstream in(path);
    std::string word;
    if (!(in >> word) || word == "max")
        return -1;
    try {
        return std::stoll(word);
    } catch (const std::exception&) {
        return -1;
    }
}

// The cgroup v2 memory limit of this process's group, less what the group uses.
qint64 groupLeft() {
    std::ifstream in("/proc/self/cgroup");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("0::", 0) != 0)
            continue;
        const std::string dir = "/sys/fs/cgroup" + line.substr(3);
        const qint64 max = readNumber(dir + "/memory.max");
        const qint64 current = readNumber(dir + "/memory.current");
        if (max < 0 || current < 0)
            return kUnlimited;
        return std::max<qint64>(0, max - current);
    }
    return kUnlimited;
}

} // namespace

qint64 availableMemory() {
    return std::min({systemAvailable(), processLimitsLeft(), groupLeft()});
}

bool fitsInMemory(qint64 items, qint64 itemBytes) {
    if (items <= 0)
        return true;
    if (itemBytes > 0 && items > kUnlimited / itemBytes)
        return false;
    // Small amounts are not worth asking the system about; if even they fail, the allocation
    // failure is caught where they are made.
    constexpr qint64 kAlwaysTried = qint64(16) << 20;
    return items * itemBytes <= kAlwaysTried || items * itemBytes <= availableMemory();
}

} // namespace zq
