#include "platform/backend/SdlX11.h"

#include <algorithm>
#include <cstdint>

// Last: SDL_syswm.h brings in Xlib, whose macros (None, Bool, Status ...)
// and names (Window, Display) must meet no other header.
#include <SDL_syswm.h>

namespace platform {

namespace {

struct X11Window {
    Display* display = nullptr;
    ::Window window = 0;
};

bool X11Of(SDL_Window* window, X11Window& out) {
    if (!window) return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    out.display = info.info.x11.display;
    out.window = info.info.x11.window;
    return out.display != nullptr && out.window != 0;
}

// Format-32 properties travel as C longs, whatever their size.
void SetCardinals(const X11Window& x, const char* name, const char* type, const std::vector<long>& values) {
    const Atom property = XInternAtom(x.display, name, False);
    const Atom kind = XInternAtom(x.display, type, False);
    XChangeProperty(x.display, x.window, property, kind, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values.data()), int(values.size()));
    XFlush(x.display);
}

// The Motif window manager hints: which of the fields are given, the frame
// functions, the decorations.
constexpr long kMwmHintsFunctions = 1L << 0;
constexpr long kMwmHintsDecorations = 1L << 1;
constexpr long kMwmFuncResize = 1L << 1;
constexpr long kMwmFuncMove = 1L << 2;
constexpr long kMwmFuncMinimize = 1L << 3;
constexpr long kMwmFuncMaximize = 1L << 4;
constexpr long kMwmFuncClose = 1L << 5;
constexpr long kMwmDecorBorder = 1L << 1;
constexpr long kMwmDecorResizeH = 1L << 2;
constexpr long kMwmDecorTitle = 1L << 3;
constexpr long kMwmDecorMenu = 1L << 4;
constexpr long kMwmDecorMinimize = 1L << 5;
constexpr long kMwmDecorMaximize = 1L << 6;

}  // namespace

bool SetX11Icon(SDL_Window* window, const std::vector<const Bitmap*>& pictures) {
    X11Window x;
    if (!X11Of(window, x)) return false;
    // Width, height, then the rows of ARGB pixels, for each picture, the
    // largest first (what a reader of only the first one should get).
    std::vector<const Bitmap*> bySize(pictures);
    std::stable_sort(bySize.begin(), bySize.end(),
                     [](const Bitmap* a, const Bitmap* b) { return (a ? a->Width() : 0) > (b ? b->Width() : 0); });
    std::vector<long> data;
    for (const Bitmap* picture : bySize) {
        if (!picture || picture->Empty()) continue;
        data.push_back(picture->Width());
        data.push_back(picture->Height());
        for (int32_t y = 0; y < picture->Height(); ++y) {
            const uint32_t* row = picture->Row(y);
            for (int32_t px = 0; px < picture->Width(); ++px) data.push_back(long(0xFF000000u | (row[px] & 0xFFFFFFu)));
        }
    }
    if (data.empty()) return false;
    SetCardinals(x, "_NET_WM_ICON", "CARDINAL", data);
    return true;
}

bool SetX11FrameFunctions(SDL_Window* window, FrameFunctions f) {
    X11Window x;
    if (!X11Of(window, x)) return false;
    long functions = kMwmFuncMove | kMwmFuncClose;
    long decorations = kMwmDecorBorder | kMwmDecorTitle | kMwmDecorMenu;
    if (f.resize) {
        functions |= kMwmFuncResize;
        decorations |= kMwmDecorResizeH;
    }
    if (f.minimize) {
        functions |= kMwmFuncMinimize;
        decorations |= kMwmDecorMinimize;
    }
    if (f.maximize) {
        functions |= kMwmFuncMaximize;
        decorations |= kMwmDecorMaximize;
    }
    SetCardinals(x, "_MOTIF_WM_HINTS", "_MOTIF_WM_HINTS",
                 {kMwmHintsFunctions | kMwmHintsDecorations, functions, decorations, 0, 0});
    if (f.dialog) {
        // Some window managers (openbox) keep the minimise button whatever
        // the Motif hints say, but give a dialog none.
        SetCardinals(x, "_NET_WM_WINDOW_TYPE", "ATOM",
                     {long(XInternAtom(x.display, "_NET_WM_WINDOW_TYPE_DIALOG", False))});
    }
    return true;
}

std::string X11Resources() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return {};
    const char* resources = XResourceManagerString(display);
    std::string text = resources ? resources : "";
    XCloseDisplay(display);
    return text;
}

int X11ConnectionFd(SDL_Window* window) {
    X11Window x;
    return X11Of(window, x) ? ConnectionNumber(x.display) : -1;
}

RECT NativeFrameExtents(SDL_Window* window) {
    int top = 0, left = 0, bottom = 0, right = 0;
    if (!window || SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) return RECT{};
    return RECT{left, top, right, bottom};
}

}  // namespace platform
