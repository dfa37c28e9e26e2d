/*
 * Turns SDL events into calls of the window system's input functions, keeping no state between
 * events. Mouse positions go through a Mapping, which scales them down and adds the origin; keys
 * are looked up by scancode; typed text is converted to Windows-1251 and sent byte by byte. A key
 * press sends no character by itself, since SDL reports text in events of its own.
 */
#include "platform/backend/SdlInput.h"

#include "platform/os/Cp1251.h"
#include "platform/window/Input.h"
#include "platform/window/Keys.h"
#include "platform/window/Messages.h"

namespace platform {

namespace {

// Keys outside the runs of letters, digits, function keys and keypad
// digits.
struct KeyPair {
    // A scancode names the key's place on the keyboard, so the virtual key stays the same whatever
    // layout is active.
    SDL_Scancode scancode;
    uint32_t vk;
};

// Several scancodes may share one virtual key, as both Shift keys do, so the table cannot be read
// backwards. Keypad 0 is listed because SDL numbers it after keypad 9, outside the run from 1 to
// 9.
constexpr KeyPair kKeys[] = {
    {SDL_SCANCODE_RETURN, VK_RETURN},
    {SDL_SCANCODE_ESCAPE, VK_ESCAPE},
    {SDL_SCANCODE_BACKSPACE, VK_BACK},
    {SDL_SCANCODE_TAB, VK_TAB},
    {SDL_SCANCODE_SPACE, VK_SPACE},
    {SDL_SCANCODE_MINUS, VK_OEM_MINUS},
    {SDL_SCANCODE_EQUALS, VK_OEM_PLUS},
    {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4},
    {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5},
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1},
    {SDL_SCANCODE_APOSTROPHE, VK_OEM_7},
    {SDL_SCANCODE_GRAVE, VK_OEM_3},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD},
    {SDL_SCANCODE_SLASH, VK_OEM_2},
    {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL},
    {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT},
    {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL},
    {SDL_SCANCODE_PAUSE, VK_PAUSE},
    {SDL_SCANCODE_INSERT, VK_INSERT},
    {SDL_SCANCODE_HOME, VK_HOME},
    {SDL_SCANCODE_PAGEUP, VK_PRIOR},
    {SDL_SCANCODE_DELETE, VK_DELETE},
    {SDL_SCANCODE_END, VK_END},
    {SDL_SCANCODE_PAGEDOWN, VK_NEXT},
    {SDL_SCANCODE_RIGHT, VK_RIGHT},
    {SDL_SCANCODE_LEFT, VK_LEFT},
    {SDL_SCANCODE_DOWN, VK_DOWN},
    {SDL_SCANCODE_UP, VK_UP},
    {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE},
    {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY},
    {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT},
    {SDL_SCANCODE_KP_PLUS, VK_ADD},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN},
    {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL},
    {SDL_SCANCODE_KP_0, VK_NUMPAD0},
    {SDL_SCANCODE_APPLICATION, VK_APPS},
    {SDL_SCANCODE_LCTRL, VK_CONTROL},
    {SDL_SCANCODE_RCTRL, VK_CONTROL},
    {SDL_SCANCODE_LSHIFT, VK_SHIFT},
    {SDL_SCANCODE_RSHIFT, VK_SHIFT},
    {SDL_SCANCODE_LALT, VK_MENU},
    {SDL_SCANCODE_RALT, VK_MENU},
    {SDL_SCANCODE_LGUI, VK_LWIN},
    {SDL_SCANCODE_RGUI, VK_RWIN},
};

bool InRun(SDL_Scancode s, SDL_Scancode first, SDL_Scancode last) { return s >= first && s <= last; }

bool ButtonOf(uint8_t sdlButton, MouseButton& button) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: button = MouseButton::Left; return true;
    case SDL_BUTTON_RIGHT: button = MouseButton::Right; return true;
    case SDL_BUTTON_MIDDLE: button = MouseButton::Middle; return true;
    default: return false;
    }
}

// A position in the window, rounded down to our units (also left of or
// above the window, where a captured mouse may be).
struct Mapping {
    POINT origin;
    int scale;
    // The origin is already in our units; only the offset inside the window is divided.
    POINT At(int32_t x, int32_t y) const { return POINT{origin.x + Down(x), origin.y + Down(y)}; }
    // Plain division rounds toward zero and would put -1 at 0, inside the window. At scale 2 this
    // gives 3 -> 1, -1 -> -1 and -3 -> -((3 + 1) / 2) = -2.
    int32_t Down(int32_t v) const { return v >= 0 ? v / scale : -((-v + scale - 1) / scale); }
};

void DeliverWheel(const SDL_MouseWheelEvent& wheel, const Mapping& map) {
    int notches = wheel.y;
    // SDL negates the amounts when the direction is flipped; negating again keeps one meaning for
    // the sign.
    if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
    // A purely sideways scroll has y = 0 and sends nothing.
    if (notches == 0) return;
    InputMouseWheel(notches * WHEEL_DELTA, map.At(wheel.mouseX, wheel.mouseY));
}

}  // namespace

uint32_t VirtualKeyFromScancode(SDL_Scancode s) {
    if (InRun(s, SDL_SCANCODE_A, SDL_SCANCODE_Z)) return 'A' + uint32_t(s - SDL_SCANCODE_A);
    if (InRun(s, SDL_SCANCODE_1, SDL_SCANCODE_9)) return '1' + uint32_t(s - SDL_SCANCODE_1);
    // SDL numbers 0 after 9, so it cannot join the run above, although '0' comes before '1' in the
    // virtual keys.
    if (s == SDL_SCANCODE_0) return '0';
    if (InRun(s, SDL_SCANCODE_F1, SDL_SCANCODE_F12)) return VK_F1 + uint32_t(s - SDL_SCANCODE_F1);
    if (InRun(s, SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_9)) return VK_NUMPAD0 + 1 + uint32_t(s - SDL_SCANCODE_KP_1);
    for (const KeyPair& k : kKeys)
        if (k.scancode == s) return k.vk;
    return 0;
}

std::string TextInputToCp1251(std::string_view utf8) { return cp1251::FromUtf8(utf8); }

// True means that the event's type is one handled here, not that input was sent: an unlisted key
// or mouse button also gives true.
bool DeliverSdlInput(const SDL_Event& event, POINT origin, int scale) {
    // Raising the scale to at least 1 also keeps Down from dividing by zero.
    const Mapping map{origin, scale < 1 ? 1 : scale};
    MouseButton button{};
    switch (event.type) {
    case SDL_MOUSEMOTION: InputMouseMove(map.At(event.motion.x, event.motion.y)); return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (ButtonOf(event.button.button, button))
            InputMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN, map.At(event.button.x, event.button.y));
        return true;
    case SDL_MOUSEWHEEL: DeliverWheel(event.wheel, map); return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (const uint32_t vk = VirtualKeyFromScancode(event.key.keysym.scancode))
            InputKey(vk, event.type == SDL_KEYDOWN);
        return true;
    case SDL_TEXTINPUT:
        // Cyrillic letters lie above 0x7F in Windows-1251; without the cast, 0xC0 would arrive as
        // -64 where char is signed.
        for (const char c : TextInputToCp1251(event.text.text)) InputChar(static_cast<unsigned char>(c));
        return true;
    default: return false;
    }
}

}  // namespace platform
