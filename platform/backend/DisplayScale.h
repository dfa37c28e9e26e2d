#pragma once
// How many device pixels stand for one pixel of our windows: a whole
// factor, 1, 2 or 3, for the whole program. The window system keeps its
// own units (every position, size and font unchanged); the display
// enlarges the picture nearest-neighbour, so the bitmap font stays crisp.
//
// VEVIDADIDO_SCALE=1|2|3 wins. Otherwise, on an X11 desktop, GDK_SCALE
// (the desktop's whole scale, as GTK takes it) and then the Xft.dpi
// resource (144 or more gives 2, 240 or more gives 3). A Wayland desktop
// scales by its output's factor by itself (the window is drawn into a
// buffer at that factor), so there only VEVIDADIDO_SCALE enlarges further.

#include <string>
#include <string_view>

namespace platform {

inline constexpr int kMaxScale = 3;

struct ScaleSources {
    std::string_view programScale;  // VEVIDADIDO_SCALE, empty when unset
    std::string_view gdkScale;      // GDK_SCALE, empty when unset
    std::string_view xResources;    // the X display's resource string, empty for none
    bool wayland = false;           // the desktop scales by itself
};

struct ScaleChoice {
    int scale = 1;
    // Set when VEVIDADIDO_SCALE holds something else than 1, 2 or 3: the
    // line to tell the user (the desktop's scale is used instead).
    std::string warning;
};

ScaleChoice ChooseScale(const ScaleSources& sources);

// The Xft.dpi value of an X resource string, 0 when it has none.
double XftDpi(std::string_view resources);

}  // namespace platform
