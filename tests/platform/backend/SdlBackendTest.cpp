// The SDL display backend on SDL's dummy video driver: our top-level
// windows mirrored as SDL windows, the composed pixels presented into their
// surfaces, SDL events turned into our messages, the window manager's
// requests, and waking the sleeping loop from another thread.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/backend/SdlBackend.h"
#include "platform/backend/SdlInput.h"
#include "platform/controls/Button.h"
#include "platform/controls/Controls.h"
#include "platform/controls/TrackBar.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/os/Cp1251.h"
#include "platform/window/Clipboard.h"
#include "platform/window/Compositor.h"
#include "platform/window/Focus.h"
#include "platform/window/Geometry.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Messages.h"
#include "platform/window/Paint.h"
#include "platform/window/Styles.h"
#include "platform/window/Visibility.h"
#include "platform/window/WindowData.h"
#include "platform/window/WindowSystem.h"
#include "platform/window/WindowTree.h"
#include "tests/platform/support/TestWindows.h"
#include "tests/support/Blocked.h"

namespace {

using namespace platform;

// Runs the SDL backend against real SDL calls with no screen. The fixture starts from an empty
// window system and installs a new backend; a test then makes windows through the Win32-style
// calls, or pushes made-up SDL events and pumps the loop, and compares the SDL window, its surface
// or the recorded messages with what it expects. InstallBackend takes ownership of the backend, so
// the pointer kept here is valid only until TearDown installs another. Derived and separate
// fixtures further down change the environment before a backend is created, because the driver and
// the scale depend on it.
class Sdl : public ::testing::Test {
protected:
    void SetUp() override {
        // Explicitly: without a display SDL would quietly pick another driver.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // Windows left from an earlier test must not be around when the new backend goes in.
        Ws().Reset();
        auto backend = SdlBackend::Create();
        ASSERT_TRUE(backend) << backend.Error();
        // Taken before the move below, after which `backend` no longer holds the object.
        backend_ = backend->get();
        InstallBackend(std::move(*backend));
    }
    void TearDown() override {
        // Windows are dropped while their own backend is still installed; only then is it
        // replaced.
        Ws().Reset();
        InstallBackend(MakeDefaultBackend());
    }

    // Null for a window that has no SDL window, such as a child, one never shown or one destroyed.
    SDL_Window* Native(HWND hwnd) { return backend_->NativeWindow(hwnd); }
    // Needs a window that has an SDL window; events carry this number and not the handle.
    Uint32 IdOf(HWND hwnd) { return SDL_GetWindowID(Native(hwnd)); }
    // Queues an event as the desktop would and lets the loop handle it.
    void Deliver(SDL_Event event) {
        // SDL returns 0 for an event that a filter dropped and a negative number for an error, so
        // only 1 means queued.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        PumpMessages();
    }
    // `a` and `b` are the new position for MOVED and the new size for SIZE_CHANGED, in SDL's
    // pixels. Pushing the event does not itself move or resize the SDL window, so a later change
    // in NativeRect comes from the backend.
    void DeliverWindowEvent(HWND hwnd, SDL_WindowEventID what, int32_t a = 0, int32_t b = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = IdOf(hwnd);
        e.window.event = Uint8(what);
        e.window.data1 = a;
        e.window.data2 = b;
        Deliver(e);
    }
    // x and y count from the SDL window's corner in its own pixels, before any scale is taken out.
    void DeliverButton(HWND hwnd, Uint32 type, Uint8 button, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = IdOf(hwnd);
        e.button.button = button;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        Deliver(e);
    }
    // Only the scancode is set. The key symbol and window number stay 0, so the key has to be
    // recognised by its position and sent to whichever window has the focus.
    void DeliverKey(Uint32 type, SDL_Scancode scancode) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = scancode;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        Deliver(e);
    }
    // A pixel of the SDL window surface as a COLORREF.
    COLORREF SurfacePixel(HWND hwnd, int x, int y) {
        SDL_Surface* s = SDL_GetWindowSurface(Native(hwnd));
        EXPECT_NE(s, nullptr);
        // CLR_INVALID has its top byte set, so it equals no RGB() value and a comparison with a
        // colour fails. Negative coordinates are not caught here.
        if (!s || x >= s->w || y >= s->h) return CLR_INVALID;
        // Rows are stepped by pitch, which may be larger than the width times the pixel size.
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        Uint32 value = 0;
        // Copies as many bytes as the surface's format uses into a zeroed value, which also avoids
        // an unaligned read.
        std::memcpy(&value, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(value, s->format, &r, &g, &b);
        return RGB(r, g, b);
    }
    RECT ClientOnScreen(HWND hwnd) { return ClientAreaOnScreen(hwnd); }
    // Where the SDL window of a top-level window stands and how big it is.
    RECT NativeRect(HWND hwnd) {
        int x = 0, y = 0, w = 0, h = 0;
        SDL_GetWindowPosition(Native(hwnd), &x, &y);
        SDL_GetWindowSize(Native(hwnd), &w, &h);
        // Right and bottom are exclusive, as in the RECTs it is compared with.
        return RECT{x, y, x + w, y + h};
    }
    // Our window's corner with its client area's size: where the SDL window
    // goes on a desktop that reports no frame (the dummy driver).
    RECT CornerWithClientSize(HWND hwnd) {
        // The corner comes from the outer rectangle but the size from the client area, so the
        // result is neither of our two rectangles.
        RECT outer{};
        GetWindowRect(hwnd, &outer);
        const RECT client = ClientOnScreen(hwnd);
        return RECT{outer.left, outer.top, outer.left + Width(client), outer.top + Height(client)};
    }

    // Not owned; the installed backend belongs to the window system.
    SdlBackend* backend_ = nullptr;
    // Collects what the test windows receive. Tests clear it after creating their windows, so that
    // messages sent during creation are not counted.
    testwin::Recorder recorder_;
};

TEST_F(Sdl, VisibleTopLevelWindowBecomesAnSdlWindowOfItsClientAreaAtItsCorner) {
    const HWND top = testwin::MakeTop(RECT{100, 80, 400, 300});
    SetWindowTextA(top, "Распознавание"_cp);
    const HWND child = testwin::MakeChild(top, RECT{5, 5, 50, 50});
    // This style lacks WS_VISIBLE, so the window exists but was never shown.
    const HWND hidden = testwin::MakeTop(RECT{0, 0, 50, 50}, WS_OVERLAPPEDWINDOW);

    SDL_Window* window = Native(top);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN);
    EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_BORDERLESS);  // the desktop draws the frame
    // Asked for at the window's corner (100, 80), where the desktop's frame
    // goes, not at the client area inside our own frame metrics.
    EXPECT_EQ(NativeRect(top), (RECT{100, 80, 100 + Width(ClientOnScreen(top)), 80 + Height(ClientOnScreen(top))}));
    // The title was set in Windows-1251 and SDL takes UTF-8, so equal text proves the conversion.
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Распознавание");
    EXPECT_EQ(Native(child), nullptr);
    EXPECT_EQ(Native(hidden), nullptr);
}

TEST_F(Sdl, ShowingHidingMovingRetitlingAndDestroyingFollowOurWindow) {
    const HWND top = testwin::MakeTop(RECT{100, 80, 400, 300});
    // Kept across hiding and showing on purpose: the flags are read through this same pointer, so
    // the SDL window has to survive and not be made anew.
    SDL_Window* window = Native(top);
    ASSERT_NE(window, nullptr);

    ShowWindow(top, SW_HIDE);
    EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN);
    ShowWindow(top, SW_SHOW);
    EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN);

    SetWindowPos(top, 0, 150, 120, 500, 420, SWP_NOZORDER);
    EXPECT_EQ(NativeRect(top), CornerWithClientSize(top));
    // The comparison above would also hold if neither window had moved; the literal 150 shows that
    // they did.
    EXPECT_EQ(NativeRect(top).left, 150);

    SetWindowTextA(top, "Обучение"_cp);
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Обучение");

    DestroyWindow(top);
    // `window` must not be used from here on, so the handle is looked up again.
    EXPECT_EQ(Native(top), nullptr);
}

// WS_CAPTION contains the WS_BORDER bit, so a check for any of its bits would take this window for
// one with a caption and give it the desktop's frame.
TEST_F(Sdl, CaptionlessToolWindowIsABareTooltipOfTheDesktop) {
    const HWND tip =
        testwin::MakeTop(RECT{10, 10, 90, 30}, WS_POPUP | WS_BORDER | WS_VISIBLE, WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
    ASSERT_NE(Native(tip), nullptr);
    const Uint32 flags = SDL_GetWindowFlags(Native(tip));
    EXPECT_TRUE(flags & SDL_WINDOW_BORDERLESS);
    EXPECT_TRUE(flags & SDL_WINDOW_TOOLTIP);
    EXPECT_TRUE(flags & SDL_WINDOW_ALWAYS_ON_TOP);
}

TEST_F(Sdl, PresentCopiesTheComposedClientAreaIntoTheWindowSurface) {
    const HWND top = testwin::MakeTop(RECT{100, 80, 400, 300});
    testwin::SetFill(top, RGB(10, 200, 30));
    const HWND child = testwin::MakeChild(top, RECT{20, 10, 60, 40});
    testwin::SetFill(child, RGB(250, 5, 7));
    // Painting and presenting happen while the loop runs, so the surface is read only after it.
    PumpMessages();
    EXPECT_EQ(SurfacePixel(top, 5, 5), RGB(10, 200, 30));
    EXPECT_EQ(SurfacePixel(top, 20, 10), RGB(250, 5, 7));
    // The child covers x 20 to 59 and y 10 to 39: this is its last pixel, and (60, 40) below is
    // the parent's again.
    EXPECT_EQ(SurfacePixel(top, 59, 39), RGB(250, 5, 7));
    EXPECT_EQ(SurfacePixel(top, 60, 40), RGB(10, 200, 30));

    // After a resize the surface has the new size and is filled anew.
    SetWindowPos(top, 0, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER);
    PumpMessages();
    RECT client{};
    GetClientRect(top, &client);
    // Asked for again because a resize makes the former surface invalid.
    SDL_Surface* surface = SDL_GetWindowSurface(Native(top));
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->w, client.right);
    EXPECT_EQ(surface->h, client.bottom);
    // The far corner lies in the area gained by growing from 300 x 220 to 500 x 400, which the
    // earlier frame never filled.
    EXPECT_EQ(SurfacePixel(top, client.right - 1, client.bottom - 1), RGB(10, 200, 30));
}

TEST_F(Sdl, WindowCoveredByAnotherOfOursShowsItsOwnPixelsInItsSdlWindow) {
    const HWND below = testwin::MakeTop(RECT{100, 80, 400, 300});
    testwin::SetFill(below, RGB(10, 200, 30));
    const HWND above = testwin::MakeTop(RECT{200, 150, 450, 350});
    testwin::SetFill(above, RGB(0, 0, 220));
    PumpMessages();
    // A point of `below`'s client area that `above` covers on our screen.
    const RECT client = ClientOnScreen(below);
    // Screen point (250, 200) is inside both windows, 100 to 400 by 80 to 300 and 200 to 450 by
    // 150 to 350. Subtracting the client corner turns it into a surface position.
    const POINT covered{250 - client.left, 200 - client.top};
    EXPECT_EQ(SurfacePixel(below, covered.x, covered.y), RGB(10, 200, 30));
    EXPECT_EQ(SurfacePixel(above, 5, 5), RGB(0, 0, 220));

    // Painting under the cover reaches the desktop window too.
    testwin::SetFill(below, RGB(90, 90, 90));
    // Changing the fill alone paints nothing; the window has to be invalidated for the new colour
    // to show.
    InvalidateRect(below, nullptr, true);
    PumpMessages();
    EXPECT_EQ(SurfacePixel(below, covered.x, covered.y), RGB(90, 90, 90));
}

TEST_F(Sdl, TranslucentWindowIsPresentedUnblendedForTheDesktopToBlend) {
    const HWND top = testwin::MakeTop(RECT{100, 80, 400, 300}, WS_OVERLAPPEDWINDOW | WS_VISIBLE, WS_EX_LAYERED);
    // Alpha 128 is about half. Blended over black, the fill would come out near (100, 50, 0), and
    // the desktop would then fade it a second time.
    SetLayeredWindowAttributes(top, 0, 128, LWA_ALPHA);
    testwin::SetFill(top, RGB(200, 100, 0));
    InvalidateRect(top, nullptr, true);
    PumpMessages();
    EXPECT_EQ(SurfacePixel(top, 10, 10), RGB(200, 100, 0));
}

// The same desktop with the program's scale set to 2.
class SdlScaled : public Sdl {
protected:
    void SetUp() override {
        // Set before the base class creates the backend, so the scale is there when it is chosen.
        setenv("VEVIDADIDO_SCALE", "2", 1);
        Sdl::SetUp();
    }
    void TearDown() override {
        // Cleared before the default backend is made, so the scale does not reach it or the tests
        // that follow.
        unsetenv("VEVIDADIDO_SCALE");
        Sdl::TearDown();
    }
};

TEST_F(SdlScaled, WindowIsTwiceAsLargeAndShowsEveryPixelAsATwoByTwoBlock) {
    ASSERT_EQ(backend_->Scale(), 2);
    const HWND top = testwin::MakeTop(RECT{100, 80, 400, 300});
    testwin::SetFill(top, RGB(10, 200, 30));
    // The odd size, 41 x 31, gives edges at device pixels 40, 20 and 122, 82, which the four
    // checks at the end probe from both sides.
    const HWND child = testwin::MakeChild(top, RECT{20, 10, 61, 41});
    testwin::SetFill(child, RGB(250, 5, 7));
    PumpMessages();
    const RECT client = ClientOnScreen(top);
    EXPECT_EQ(NativeRect(top), (RECT{200, 160, 200 + 2 * Width(client), 160 + 2 * Height(client)}))
        << "asked for at twice the corner, twice the size";
    SDL_Surface* surface = SDL_GetWindowSurface(Native(top));
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->w, 2 * Width(client));
    ASSERT_EQ(surface->h, 2 * Height(client));
    // Every device pixel is the composed screen's pixel at half its place.
    const Bitmap& screen = Ws().Screen().ScreenBitmap();
    // Mismatches are counted and checked once; an expectation per pixel would bury the log when
    // something shifts.
    int wrong = 0;
    // Integer division sends device pixels 0 and 1 to 0, and 2 and 3 to 1. The composed bitmap
    // covers the whole screen, hence the client corner added to both coordinates.
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            wrong += SurfacePixel(top, x, y) != screen.PixelAt(client.left + x / 2, client.top + y / 2);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(SurfacePixel(top, 39, 19), RGB(10, 200, 30));
    EXPECT_EQ(SurfacePixel(top, 40, 20), RGB(250, 5, 7));
    // Device pixel (121, 81) halves to (60, 40), the child's last pixel; (122, 82) halves to (61,
    // 41), just outside it.
    EXPECT_EQ(SurfacePixel(top, 121, 81), RGB(250, 5, 7));
    EXPECT_EQ(SurfacePixel(top, 122, 82), RGB(10, 200, 30));
}

TEST_F(SdlScaled, MousePositionsAndTheWindowManagersChangesAreHalved) {
    const HWND top = testwin::MakeTop(RECT{100, 80, 400, 300});
    recorder_.Clear();
    // Odd on purpose: 61 and 81 halve to 30 and 40, rounded down to the pixel whose block was hit.
    DeliverButton(top, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 61, 81);
    DeliverButton(top, SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 61, 81);
    ASSERT_NE(recorder_.Last(top, WM_LBUTTONDOWN), nullptr);
    EXPECT_EQ(PointFromLParam(recorder_.Last(top, WM_LBUTTONDOWN)->lParam), (POINT{30, 40}));

    DeliverWindowEvent(top, SDL_WINDOWEVENT_MOVED, 640, 500);
    RECT outer{};
    GetWindowRect(top, &outer);
    EXPECT_EQ(outer.left, 320);
    EXPECT_EQ(outer.top, 250);
    DeliverWindowEvent(top, SDL_WINDOWEVENT_SIZE_CHANGED, 420, 280);
    EXPECT_EQ(Width(ClientOnScreen(top)), 210);
    EXPECT_EQ(Height(ClientOnScreen(top)), 140);
    // Our window holds the halved values, and doubling them must give back exactly what the window
    // manager set. Even numbers lose nothing on the way.
    EXPECT_EQ(NativeRect(top), (RECT{640, 500, 640 + 420, 500 + 280}));
}

TEST_F(Sdl, ClipboardIsTheDesktopsInUtf8WithBareLineFeeds) {
    // Our side keeps CR LF and Windows-1251; the desktop side has bare LF and UTF-8. Both
    // directions are tried.
    SetClipboardText("Метка\r\nx"_cp);
    char* desktop = SDL_GetClipboardText();
    EXPECT_STREQ(desktop, "Метка\nx");
    // SDL allocated the text, so SDL has to free it.
    SDL_free(desktop);
    // Written straight through SDL, as if another program had copied it.
    SDL_SetClipboardText("Ж\nz");
    EXPECT_EQ(GetClipboardText(), "Ж\r\nz"_cp);
}

TEST_F(Sdl, PastedCharactersWithoutAWindows1251CodeAndBrokenUtf8BecomeQuestionMarks) {
    // Some literals are split before "b" because a hex escape takes in every hex digit that
    // follows, and b is one. A whole character without a code gives one question mark however many
    // bytes it has, so seven bytes become two marks, while \xff and \xfe give one each.
    struct Case {
        const char* desktop;
        std::string ours;
    } cases[] = {
        {"a\xe2\x82\xac"
         "b",
         "a\x88"
         "b"},                                   // the euro sign has a code: 0x88
        {"\xe4\xb8\xad\xf0\x9f\x98\x80", "??"},  // Chinese and an emoji have none
        {"x\xd0", "x?"},                         // cut in the middle of a character
        {"\xff\xfey", "??y"},                    // bytes that never start a character
        {"\r\n", "\r\n"},                        // a CR LF stays one line break
    };
    for (const Case& c : cases) {
        SDL_SetClipboardText(c.desktop);
        EXPECT_EQ(GetClipboardText(), c.ours) << c.desktop;
    }
}

TEST_F(Sdl, MouseEventsBecomeMessagesAtClientCoordinates) {
    const HWND top = testwin::MakeTop(RECT{100, 80, 400, 300});
    recorder_.Clear();
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = IdOf(top);
    motion.motion.x = 30;
    motion.motion.y = 40;
    Deliver(motion);
    ASSERT_NE(recorder_.Last(top, WM_MOUSEMOVE), nullptr);
    EXPECT_EQ(PointFromLParam(recorder_.Last(top, WM_MOUSEMOVE)->lParam), (POINT{30, 40}));

    DeliverButton(top, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 31, 41);
    DeliverButton(top, SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 31, 41);
    DeliverButton(top, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 6);
    ASSERT_NE(recorder_.Last(top, WM_LBUTTONDOWN), nullptr);
    EXPECT_EQ(PointFromLParam(recorder_.Last(top, WM_LBUTTONDOWN)->lParam), (POINT{31, 41}));
    EXPECT_EQ(recorder_.Count(top, WM_LBUTTONUP), 1);
    ASSERT_NE(recorder_.Last(top, WM_RBUTTONDOWN), nullptr);
    EXPECT_EQ(PointFromLParam(recorder_.Last(top, WM_RBUTTONDOWN)->lParam), (POINT{5, 6}));

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = IdOf(top);
    // Flipped direction reverses the sign, so -2 counts as 2 notches away from the user and must
    // give a positive delta of 2 * 120 = 240.
    wheel.wheel.y = -2;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // two notches away from the user
    wheel.wheel.mouseX = 7;
    wheel.wheel.mouseY = 8;
    Deliver(wheel);
    const auto* w = recorder_.Last(top, WM_MOUSEWHEEL);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(w->wParam), 2 * WHEEL_DELTA);
    // Unlike the button and move messages, WM_MOUSEWHEEL carries screen coordinates, so the client
    // corner is added.
    const RECT client = ClientOnScreen(top);
    EXPECT_EQ(PointFromLParam(w->lParam), (POINT{client.left + 7, client.top + 8}));
}

TEST_F(Sdl, WheelEventsMoveTheTrackBarUnderThePointerWhateverHasTheFocus) {
    RegisterStandardControls();
    const HWND top = testwin::MakeTop(RECT{100, 80, 400, 300});
    const HWND bar =
        CreateWindowExA(0, kTrackBarClass, "", WS_CHILD | WS_VISIBLE | TBS_AUTOTICKS, 10, 150, 160, 30, top, 0);
    const HWND button = CreateWindowExA(0, kButtonClass, "OK", WS_CHILD | WS_VISIBLE, 200, 150, 60, 24, top, 0);
    // The range has to come before the position: 390 lies outside a track bar's default range of 0
    // to 100 and would be cut down.
    SendMessageA(bar, TBM_SETRANGEMAX, 1, 785);
    SendMessageA(bar, TBM_SETRANGEMIN, 1, 1);
    SendMessageA(bar, TBM_SETPOS, 1, 390);
    // The focus is put on another control, so a wheel that followed the focus would leave the bar
    // still.
    SetFocus(button);
    recorder_.Clear();
    // `pos` is the position after the turn, and the cases build on each other: 390 - 3 = 387, then
    // 387 + 6 = 393, then 393 + 3 = 396. Reordering them changes the expected values.
    struct Case {
        Sint32 y;
        Uint32 direction;
        int32_t pos;
    };
    const Case cases[] = {
        {1, SDL_MOUSEWHEEL_NORMAL, 387},   // one notch away from the user: three lines down to the minimum
        {-2, SDL_MOUSEWHEEL_NORMAL, 393},  // two towards the user
        {1, SDL_MOUSEWHEEL_FLIPPED, 396},  // "natural" scrolling reports the same turn the other way round
    };
    auto turn = [&](Sint32 y, Uint32 direction, Sint32 x, Sint32 atY) {
        SDL_Event wheel{};
        wheel.type = SDL_MOUSEWHEEL;
        wheel.wheel.windowID = IdOf(top);
        wheel.wheel.y = y;
        wheel.wheel.direction = direction;
        wheel.wheel.mouseX = x;
        wheel.wheel.mouseY = atY;
        Deliver(wheel);
    };
    for (const Case& c : cases) {
        // The bar is 160 x 30 at (10, 150), so this is its centre.
        turn(c.y, c.direction, 10 + 80, 150 + 15);  // over the bar, the focus on the button
        EXPECT_EQ(SendMessageA(bar, TBM_GETPOS, 0, 0), c.pos) << c.y;
    }
    EXPECT_EQ(GetFocus(), button) << "the wheel moves no focus";
    // Three turns with two messages each. The turn of two notches still counts as one.
    EXPECT_EQ(recorder_.Count(top, WM_HSCROLL), 6) << "a line step and its end for every turn";
    EXPECT_EQ(recorder_.Count(top, WM_MOUSEWHEEL), 0) << "the track bar handled every turn";

    // With the focus on the bar, a turn over another part of the window
    // leaves it where it is.
    SetFocus(bar);
    // (5, 5) is bare window, clear of both controls. The position stays at the 396 the loop ended
    // with.
    turn(1, SDL_MOUSEWHEEL_NORMAL, 5, 5);
    EXPECT_EQ(SendMessageA(bar, TBM_GETPOS, 0, 0), 396);
    EXPECT_EQ(recorder_.Count(top, WM_MOUSEWHEEL), 1) << "the window under the pointer had it";
}

TEST_F(Sdl, KeysAndTypedTextReachTheFocusWindowInWindows1251) {
    const HWND top = testwin::MakeTop(RECT{100, 80, 400, 300});
    SetFocus(top);
    recorder_.Clear();
    // The key press alone gives no character for A; its text arrives in a separate SDL event, as
    // it does from a real keyboard.
    DeliverKey(SDL_KEYDOWN, SDL_SCANCODE_A);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = IdOf(top);
    // The letters take 2, 1, 3 and 4 bytes in UTF-8, and one WM_CHAR is expected for each
    // character, not for each byte.
    std::strcpy(text.text.text, "Жa€😀");
    Deliver(text);
    DeliverKey(SDL_KEYUP, SDL_SCANCODE_A);
    // SDL sends no text event for Return, so its WM_CHAR 13 has to come from the key press itself.
    DeliverKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN);

    std::vector<std::pair<UINT, WPARAM>> seen;
    // Keeps only key and character messages in order of arrival, so the order is checked as well
    // as the values.
    for (const auto& e : recorder_.events)
        if (e.hwnd == top && (e.msg == WM_KEYDOWN || e.msg == WM_KEYUP || e.msg == WM_CHAR))
            seen.push_back({e.msg, e.wParam});
    const std::vector<std::pair<UINT, WPARAM>> expected{{WM_KEYDOWN, 'A'},       {WM_CHAR, 0xC6}, {WM_CHAR, 'a'},
                                                        {WM_CHAR, 0x88},         {WM_CHAR, '?'},  {WM_KEYUP, 'A'},
                                                        {WM_KEYDOWN, VK_RETURN}, {WM_CHAR, 13}};
    EXPECT_EQ(seen, expected);
}

TEST_F(Sdl, TextTypedRightAfterAClickGoesToTheControlTheClickFocused) {
    ASSERT_TRUE(RegisterStandardControls());
    const HWND top = testwin::MakeTop(RECT{100, 80, 400, 300});
    const HWND first = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 20, top, 0);
    const HWND second = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 10, 50, 100, 20, top, 0);
    SetFocus(first);
    PumpMessages();
    // All in SDL's queue at once, as a fast user or a script delivers them:
    // a click on the second box, then text.
    for (const Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
        // Pushed by hand because DeliverButton pumps after each event, which would let the focus
        // settle before the text is queued.
        SDL_Event e{};
        e.type = type;
        e.button.windowID = IdOf(top);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        // The second box spans y 50 to 70 and the first 10 to 30, so (15, 55) hits the second.
        e.button.x = 15;
        e.button.y = 55;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = IdOf(top);
    std::strcpy(text.text.text, "xy");
    ASSERT_EQ(SDL_PushEvent(&text), 1);
    PumpMessages();
    PumpMessages();

    char got[16] = {};
    GetWindowTextA(second, got, sizeof got);
    EXPECT_STREQ(got, "xy");
    // The first box had the focus when the events were queued; text sent to the focus of that
    // moment would end up here.
    GetWindowTextA(first, got, sizeof got);
    EXPECT_STREQ(got, "");
    EXPECT_EQ(GetFocus(), second);
}

// VirtualKeyFromScancode is called directly, so this needs no fixture and no backend.
TEST(SdlKeys, ScancodesMapToTheVirtualKeysOfTheirPosition) {
    // SDL orders the digit scancodes 1 to 9 and then 0, on the main row and on the keypad, while
    // the virtual keys start at 0. A plain offset from 1 would get 0 wrong, so both ends are
    // listed. The last row is a key with no counterpart, which gives 0.
    const std::pair<SDL_Scancode, uint32_t> table[] = {
        {SDL_SCANCODE_A, 'A'},
        {SDL_SCANCODE_Z, 'Z'},
        {SDL_SCANCODE_1, '1'},
        {SDL_SCANCODE_9, '9'},
        {SDL_SCANCODE_0, '0'},
        {SDL_SCANCODE_F1, VK_F1},
        {SDL_SCANCODE_F12, VK_F12},
        {SDL_SCANCODE_KP_1, VK_NUMPAD0 + 1},
        {SDL_SCANCODE_KP_9, VK_NUMPAD9},
        {SDL_SCANCODE_KP_0, VK_NUMPAD0},
        {SDL_SCANCODE_KP_ENTER, VK_RETURN},
        {SDL_SCANCODE_RETURN, VK_RETURN},
        {SDL_SCANCODE_LSHIFT, VK_SHIFT},
        {SDL_SCANCODE_RSHIFT, VK_SHIFT},
        {SDL_SCANCODE_RCTRL, VK_CONTROL},
        {SDL_SCANCODE_LALT, VK_MENU},
        {SDL_SCANCODE_PAGEUP, VK_PRIOR},
        {SDL_SCANCODE_PAGEDOWN, VK_NEXT},
        {SDL_SCANCODE_LEFT, VK_LEFT},
        {SDL_SCANCODE_DELETE, VK_DELETE},
        {SDL_SCANCODE_TAB, VK_TAB},
        {SDL_SCANCODE_BACKSPACE, VK_BACK},
        {SDL_SCANCODE_ESCAPE, VK_ESCAPE},
        {SDL_SCANCODE_SPACE, VK_SPACE},
        {SDL_SCANCODE_SEMICOLON, VK_OEM_1},
        {SDL_SCANCODE_AUDIOPLAY, 0},
    };
    for (const auto& [scancode, vk] : table)
        EXPECT_EQ(VirtualKeyFromScancode(scancode), vk) << SDL_GetScancodeName(scancode);
}

TEST(SdlKeys, TypedTextBecomesWindows1251WithQuestionMarksForTheRest) {
    const std::pair<const char*, std::string_view> table[] = {
        {"Метка", "Метка"_cp}, {"ёЁ№", "ёЁ№"_cp}, {"abc 12", "abc 12"}, {"日本", "??"}, {"a😀b", "a?b"},
    };
    // The marks count characters and not bytes: the two Chinese characters are six bytes long and
    // give two.
    for (const auto& [utf8, cp] : table) EXPECT_EQ(TextInputToCp1251(utf8), cp) << utf8;
}

TEST_F(Sdl, WakeFromAnotherThreadEndsWaitForEvents) {
    // Read here because inside the lambda it would be the waker's own number.
    const pid_t gui = testsupport::ThreadId();
    std::thread waker([this, gui] {
        // Wakes the wait once the GUI thread sleeps in it.
        testsupport::WaitUntil([gui] { return testsupport::Blocked(gui); });
        // Sent only after the other thread is seen blocked, so the test covers ending a sleep and
        // not a wake that came before it.
        backend_->Wake();
    });
    const auto start = std::chrono::steady_clock::now();
    // The wait would also end by itself after 60 seconds; the 30 second limit below tells a wake
    // from that timeout.
    backend_->WaitForEvents(60000);
    waker.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
}

TEST_F(Sdl, MessagePostedFromAnotherThreadWakesTheWaitingLoop) {
    const HWND top = testwin::MakeTop(RECT{100, 80, 400, 300});
    // Messages left from creating the window are handled first, so that GetMessageA finds nothing
    // and sleeps.
    PumpMessages();
    const pid_t gui = testsupport::ThreadId();
    std::thread poster([top, gui] {
        // Posts once the GUI thread sleeps in GetMessageA.
        testsupport::WaitUntil([gui] { return testsupport::Blocked(gui); });
        PostMessageA(top, WM_USER + 5, 7, 9);
    });
    MSG msg;
    // The filter lets through only the posted message, whatever else arrives meanwhile.
    ASSERT_TRUE(GetMessageA(&msg, 0, WM_USER + 5, WM_USER + 5));
    poster.join();
    EXPECT_EQ(msg.hwnd, top);
    EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(Sdl, CloseButtonOfTheWindowManagerPostsWmCloseWithLParamZero) {
    const HWND top = testwin::MakeTop(RECT{100, 80, 400, 300});
    // The recorded answer replaces the default handling, which would destroy the window that the
    // second half still needs.
    testwin::SetAnswer(top, WM_CLOSE, 0);  // keep the window
    recorder_.Clear();
    DeliverWindowEvent(top, SDL_WINDOWEVENT_CLOSE);
    const auto* close = recorder_.Last(top, WM_CLOSE);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->wParam, 0u);
    EXPECT_EQ(close->lParam, 0);

    // Under a modal box the window takes no orders.
    EnableWindow(top, false);
    recorder_.Clear();
    DeliverWindowEvent(top, SDL_WINDOWEVENT_CLOSE);
    EXPECT_EQ(recorder_.Count(top, WM_CLOSE), 0);
}

TEST_F(Sdl, QuitRequestClosesTheMainWindowNotTheBoxItOwns) {
    const HWND main = testwin::MakeTop(RECT{100, 80, 400, 300});
    // `main` is passed as the owner. The box is newer and lies in front, so picking the front
    // window would close the wrong one.
    const HWND box =
        CreateWindowExA(0, testwin::ClassName(), "box", WS_POPUP | WS_CAPTION | WS_VISIBLE, 150, 150, 100, 80, main, 0);
    ASSERT_NE(box, 0);
    testwin::SetAnswer(main, WM_CLOSE, 0);
    testwin::SetAnswer(box, WM_CLOSE, 0);
    recorder_.Clear();
    // SDL_QUIT names no window, so the backend has to choose which one gets WM_CLOSE.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Deliver(quit);
    EXPECT_EQ(recorder_.Count(main, WM_CLOSE), 1);
    EXPECT_EQ(recorder_.Count(box, WM_CLOSE), 0);
}

TEST_F(Sdl, QuitRequestGoesToTheApplicationsMainWindowWhenThereIsOne) {
    const HWND main = testwin::MakeTop(RECT{100, 80, 400, 300});
    // Made last and owned by nobody, so neither its age nor ownership points to `main`; only the
    // registration does.
    const HWND other = testwin::MakeTop(RECT{500, 80, 700, 300});
    SetApplicationMainWindow(main);
    testwin::SetAnswer(main, WM_CLOSE, 0);
    testwin::SetAnswer(other, WM_CLOSE, 0);
    recorder_.Clear();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Deliver(quit);
    // Cleared before the checks because the registration would otherwise outlive this test and
    // name a window that is gone.
    SetApplicationMainWindow(0);
    EXPECT_EQ(recorder_.Count(main, WM_CLOSE), 1);
    EXPECT_EQ(recorder_.Count(other, WM_CLOSE), 0);
}

TEST_F(Sdl, WindowManagerMovingResizingAndMinimisingChangesOurWindow) {
    const HWND top = testwin::MakeTop(RECT{100, 80, 400, 300});
    DeliverWindowEvent(top, SDL_WINDOWEVENT_MOVED, 320, 250);
    RECT outer{};
    GetWindowRect(top, &outer);
    EXPECT_EQ(outer.left, 320) << "no frame reported: the window's corner is the SDL window's";
    EXPECT_EQ(outer.top, 250);

    // The size is that of the client area; our outer window grows or shrinks around it.
    DeliverWindowEvent(top, SDL_WINDOWEVENT_SIZE_CHANGED, 210, 140);
    RECT client = ClientOnScreen(top);
    EXPECT_EQ(Width(client), 210);
    EXPECT_EQ(Height(client), 140);
    // The event did not touch the SDL window, so a match shows that the backend kept it in step
    // with ours.
    EXPECT_EQ(NativeRect(top), CornerWithClientSize(top));

    DeliverWindowEvent(top, SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(IsIconic(top));
    DeliverWindowEvent(top, SDL_WINDOWEVENT_RESTORED);
    EXPECT_FALSE(IsIconic(top));
    // Minimising must not lose the size and place that were set before it.
    EXPECT_EQ(ClientOnScreen(top), client);
}

TEST_F(Sdl, DesktopFocusActivatesOurWindow) {
    const HWND first = testwin::MakeTop(RECT{100, 80, 400, 300});
    const HWND second = testwin::MakeTop(RECT{500, 80, 700, 300});
    // The window made last is active. Without this the check below could pass with nothing having
    // changed.
    ASSERT_EQ(GetActiveWindow(), second);
    DeliverWindowEvent(first, SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(GetActiveWindow(), first);
}

// Without a desktop SDL would fall back to its off-screen driver, and the
// program would run windows nobody sees; only a driver named on purpose
// (as the tests above do) may show nothing.
class SdlWithoutDesktop : public ::testing::Test {
protected:
    void SetUp() override {
        // The variables are saved and then removed, among them the dummy driver that the Sdl
        // fixture leaves set for the whole process. The value is copied into a string first, as
        // the pointer from getenv need not survive unsetenv.
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
        Ws().Reset();
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            // An empty optional means the variable was not set at all, which differs from set but
            // empty; such a variable is removed again.
            if (value) setenv(name, value->c_str(), 1);
            else unsetenv(name);
        }
        Ws().Reset();
    }

private:
    // String literals that live for the whole run, so saved_ can hold plain pointers to the names.
    static constexpr const char* kNames[] = {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"};
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(SdlWithoutDesktop, CreateFailsInsteadOfShowingWindowsOffScreen) {
    auto backend = SdlBackend::Create();
    // SDL may find a display without these variables, for example a Wayland compositor on its
    // default socket. The test cannot force a failure then, so it only checks that the driver is a
    // visible one and skips.
    if (backend) {
        const std::string driver = SDL_GetCurrentVideoDriver();
        ASSERT_NE(driver, "offscreen");
        ASSERT_NE(driver, "dummy");
        GTEST_SKIP() << "a display answered without DISPLAY: " << driver;
    }
    EXPECT_NE(backend.Error().find("no desktop display"), std::string::npos) << backend.Error();
}

TEST_F(SdlWithoutDesktop, DriversNamedOnPurposeAreAccepted) {
    for (const char* driver : {"offscreen", "dummy"}) {
        setenv("SDL_VIDEODRIVER", driver, 1);
        // Never installed, so it is destroyed at the end of each pass, before the next driver is
        // started.
        auto backend = SdlBackend::Create();
        ASSERT_TRUE(backend) << driver << ": " << backend.Error();
        EXPECT_STREQ(SDL_GetCurrentVideoDriver(), driver);
    }
}

}  // namespace
