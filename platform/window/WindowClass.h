#pragma once
// Window classes as the window system keeps them: the record a program
// registers (WNDCLASSA), the class it becomes, and the table of registered
// classes. Names compare without regard to ASCII case, as in Windows.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/gdi/GdiObject.h"
#include "platform/window/WindowTypes.h"

namespace platform {

struct WNDCLASSA {
    uint32_t style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HICON hIcon = 0;
    HCURSOR hCursor = 0;
    // The brush WM_ERASEBKGND fills with; null leaves the background alone.
    HBRUSH hbrBackground = nullptr;
    const char* lpszClassName = nullptr;
};

// A registered class: a name, a window procedure, class styles, the size of
// each window's extra bytes, a background brush, a cursor and an icon.
struct WindowClass {
    std::string name;
    uint32_t style = 0;
    WNDPROC proc = nullptr;
    int wndExtra = 0;
    HICON icon = 0;
    HCURSOR cursor = 0;
    HBRUSH background = nullptr;
    ATOM atom = 0;
};

class ClassTable {
public:
    // Registers a class; 0 when the name is taken or the record is unusable.
    ATOM Register(const WNDCLASSA& wc);
    bool Unregister(std::string_view name);
    // The class of that name, or null.
    std::shared_ptr<const WindowClass> Find(std::string_view name) const;

private:
    struct NoCase {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    std::map<std::string, std::shared_ptr<const WindowClass>, NoCase> classes_;
    ATOM nextAtom_ = 0xC000;
};

}  // namespace platform
