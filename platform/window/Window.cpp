/*
 * Tests a window's own style bits for visibility and enabling, without looking at its ancestors.
 */
#include "platform/window/Window.h"

#include "platform/window/Styles.h"

namespace platform {

bool Window::Visible() const { return (style & WS_VISIBLE) != 0; }
bool Window::Enabled() const { return (style & WS_DISABLED) == 0; }

}  // namespace platform
