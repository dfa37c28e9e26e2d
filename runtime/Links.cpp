#include "runtime/Links.h"

#include "runtime/Conversions.h"

// The dispatch switch, the one piece of dispatch state. The GUI thread
// switches it; everything else only reads it.
namespace share_detail {
std::atomic<bool> gEventsEnabled = false;
}  // namespace share_detail

const TData share_detail::kBreakValue = [] {
    TData data;
    data.Kind = dtBreak;
    return data;
}();

bool EventsEnabled() { return share_detail::Dispatching(); }
void EnableEvents() { share_detail::gEventsEnabled.store(true, std::memory_order_relaxed); }
void DisableEvents() { share_detail::gEventsEnabled.store(false, std::memory_order_relaxed); }

int32_t PullInteger(const TLink& link) {
    TData value;
    Pull(link, value);
    return ToInteger(value);
}

intptr_t CallIfAssigned(const TIntMethod2& method, intptr_t a, intptr_t b) {
    return method.Fn ? method.Fn(method.Self, a, b) : 0;
}
