/*
 * Keeps the registered window classes in a map ordered by name without regard to case. Register
 * copies the caller's record into a shared WindowClass, Find hands out shared pointers to it, and
 * Unregister drops only the table's own reference.
 */
#include "platform/window/WindowClass.h"

#include <algorithm>
#include <cctype>

namespace platform {

bool ClassTable::NoCase::operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // std::tolower is undefined for negative values other than EOF, which a signed char gives
        // for bytes above 127, hence the casts.
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

ATOM ClassTable::Register(const WNDCLASSA& wc) {
    if (!wc.lpszClassName || !*wc.lpszClassName || !wc.lpfnWndProc || wc.cbWndExtra < 0) return 0;
    if (classes_.find(std::string_view(wc.lpszClassName)) != classes_.end()) return 0;
    auto cls = std::make_shared<WindowClass>();
    cls->name = wc.lpszClassName;
    cls->style = wc.style;
    cls->proc = wc.lpfnWndProc;
    cls->wndExtra = wc.cbWndExtra;
    cls->icon = wc.hIcon;
    cls->cursor = wc.hCursor;
    cls->background = wc.hbrBackground;
    // Atoms count up from 0xC000; a refused registration uses none, and Unregister gives none
    // back.
    cls->atom = nextAtom_++;
    classes_.emplace(cls->name, cls);
    return cls->atom;
}

bool ClassTable::Unregister(std::string_view name) {
    auto it = classes_.find(name);
    if (it == classes_.end()) return false;
    classes_.erase(it);  // live windows keep their class record
    return true;
}

std::shared_ptr<const WindowClass> ClassTable::Find(std::string_view name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : it->second;
}

}  // namespace platform
