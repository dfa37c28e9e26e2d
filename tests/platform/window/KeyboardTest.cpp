// Keyboard input: the focus window gets the keys, typed characters and the
// control characters of Enter, Tab, Backspace and Escape.
#include <gtest/gtest.h>

#include "platform/os/Cp1251.h"
#include "platform/window/Focus.h"
#include "platform/window/Input.h"
#include "platform/window/Keys.h"
#include "platform/window/Messages.h"
#include "platform/window/Styles.h"
#include "platform/window/Visibility.h"
#include "platform/window/WindowTree.h"
#include "tests/platform/support/TestWindows.h"
#include "tests/support/HeadlessDisplay.h"

using namespace platform;
using testwin::MakeChild;
using testwin::MakeTop;

namespace {

// Types on a headless display and checks which window gets the key and character messages, and
// with what values. Before each test a top-level window with one child is built, the child gets
// the focus and the log is cleared, so the recorded messages come from the test's own actions. The
// tests then vary the focus, the modifiers and the enabled state to see where the keys go instead.
class Keyboard : public ::testing::Test {
protected:
    void SetUp() override {
        top = MakeTop(RECT{0, 0, 200, 200});
        edit = MakeChild(top, RECT{0, 0, 50, 20});
        SetFocus(edit);
        log.Clear();
    }
    // The characters one window received, in order.
    std::string CharsOf(HWND hwnd) const {
        std::string out;
        // Only WM_CHAR counts, and its wParam is narrowed to one byte, which fits because the text
        // arrives as Windows-1251.
        for (const auto& e : log.events)
            if (e.hwnd == hwnd && e.msg == WM_CHAR) out += char(e.wParam);
        return out;
    }
    headless::Display display;
    testwin::Recorder log;
    HWND top = 0, edit = 0;
};

}  // namespace

TEST_F(Keyboard, KeysGoToTheFocusWindowAsDownCharUp) {
    display.Type("a");
    const std::vector<UINT> expected{WM_KEYDOWN, WM_CHAR, WM_KEYUP};
    EXPECT_EQ(log.Of(edit, {WM_KEYDOWN, WM_CHAR, WM_KEYUP}), expected);
    // Key messages carry the virtual key code, which for a letter is its capital; only WM_CHAR
    // tells that a small letter was typed.
    EXPECT_EQ(log.Last(edit, WM_KEYDOWN)->wParam, WPARAM('A'));
    EXPECT_EQ(log.Last(edit, WM_CHAR)->wParam, WPARAM('a'));
    EXPECT_TRUE(log.Of(top, {WM_KEYDOWN, WM_CHAR}).empty());
}

TEST_F(Keyboard, TypedTextArrivesAsWindows1251Bytes) {
    display.Type("Ab 1"_cp);
    display.Type("Метка"_cp);
    EXPECT_EQ(CharsOf(edit), std::string("Ab 1") + std::string("Метка"_cp));
    // Shift and A, then b, space and 1 are key presses; the Cyrillic
    // letters come as characters alone.
    EXPECT_EQ(log.Count(edit, WM_KEYDOWN), 5);
}

TEST_F(Keyboard, ControlKeysTypeTheirControlCharacter) {
    const struct {
        uint32_t vk;
        char ch;
    } cases[] = {{VK_RETURN, '\r'}, {VK_BACK, '\b'}, {VK_ESCAPE, 27}, {VK_TAB, '\t'}};
    for (const auto& c : cases) {
        // Cleared for each key, since CharsOf collects the whole log and the comparison expects
        // exactly one character.
        log.Clear();
        display.PressKey(c.vk);
        EXPECT_EQ(log.Of(edit, {WM_KEYDOWN, WM_CHAR, WM_KEYUP}), (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}))
            << c.vk;
        EXPECT_EQ(CharsOf(edit), std::string(1, c.ch));
    }
    log.Clear();
    display.PressKey(VK_LEFT);
    EXPECT_EQ(CharsOf(edit), "") << "an arrow types nothing";
    // Control turns a letter into its control character: 'C' is 0x43, less 0x40 gives 3. Control
    // itself types nothing, so the string holds that one byte.
    display.KeyDown(VK_CONTROL);
    display.PressKey('C');
    display.KeyUp(VK_CONTROL);
    EXPECT_EQ(CharsOf(edit), "\x03");
}

TEST_F(Keyboard, WithoutAFocusKeysGoToTheActiveWindowAndKeyStateFollowsThem) {
    SetFocus(0);
    display.KeyDown(VK_SHIFT);
    // The top bit of the 16-bit state tells whether the key is down.
    EXPECT_NE(GetKeyState(VK_SHIFT) & 0x8000, 0);
    display.PressKey('X');
    display.KeyUp(VK_SHIFT);
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);
    // Two key-downs, one for Shift and one for X.
    EXPECT_EQ(log.Of(top, {WM_KEYDOWN}), (std::vector<UINT>{WM_KEYDOWN, WM_KEYDOWN}));
    EXPECT_TRUE(log.Of(edit, {WM_KEYDOWN}).empty());
    // A key held down repeats with bit 30 set.
    display.KeyDown('Y');
    // A second key-down with no key-up between them is what makes it a repeat.
    display.KeyDown('Y');
    EXPECT_NE(log.Last(top, WM_KEYDOWN)->lParam & (LPARAM(1) << 30), 0);
    display.KeyUp('Y');
}

TEST_F(Keyboard, ADisabledOwnerOfAModalWindowGetsNoKeys) {
    // Disabling the top window also takes the focus from its child, and the refused activation
    // does not bring it back, so the typed key has no receiver.
    EnableWindow(top, false);
    SetActiveWindow(top);  // refused: disabled
    display.Type("z");
    EXPECT_TRUE(log.Of(edit, {WM_KEYDOWN, WM_CHAR}).empty());
    EXPECT_TRUE(log.Of(top, {WM_KEYDOWN, WM_CHAR}).empty());
}
