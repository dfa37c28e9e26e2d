#pragma once
// platform/controls — the standard controls as window classes: button, edit,
// static, panel, track bar, tooltip.
//
// The standard controls of the platform, drawn in software in the classic
// desktop look, each a window class: "BUTTON" (Button.h), "EDIT" (Edit.h),
// "STATIC" (Static.h), "msctls_trackbar32" (TrackBar.h),
// "tooltips_class32" (Tooltip.h) and the panel "QXPanel" (Panel.h).
// RegisterStandardControls registers them all; registering twice is
// harmless.

#include <cstdint>

namespace platform {

// True when every class is registered.
bool RegisterStandardControls();

// The common-controls initialisation of Windows, for code written against
// it: registers the standard controls whatever classes it names.
struct INITCOMMONCONTROLSEX {
    uint32_t dwSize = sizeof(INITCOMMONCONTROLSEX);
    uint32_t dwICC = 0;
};
inline constexpr uint32_t ICC_WIN95_CLASSES = 0x00FF;
inline constexpr uint32_t ICC_BAR_CLASSES = 0x0004;
inline constexpr uint32_t ICC_TAB_CLASSES = 0x0008;
bool InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);
void InitCommonControls();

}  // namespace platform
