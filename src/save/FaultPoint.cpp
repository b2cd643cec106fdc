/*
 * A process-wide hook, kept atomic, that every fault point calls while one is set.
 */
#include "save/FaultPoint.h"

#include <atomic>

namespace zq {

namespace {
std::atomic<FaultHook> g_hook{nullptr};
}

void setFaultHook(FaultHook hook) {
    g_hook.store(hook);
}

void faultPoint(FaultPoint point) {
    if (const FaultHook hook = g_hook.load(std::memory_order_relaxed))
        hook(point);
}

} // namespace zq
