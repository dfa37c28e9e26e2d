/*
 * Turns events on; a nested scope finds them on and leaves them so.
 */
#include "tool/EventScope.h"

#include "runtime/Share.h"

namespace tool {

EventScope::EventScope() : wasEnabled_(EventsEnabled()) { EnableEvents(); }

EventScope::~EventScope() {
    if (!wasEnabled_) DisableEvents();
}

}  // namespace tool
