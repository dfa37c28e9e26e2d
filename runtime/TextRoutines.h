#pragma once
// The string routines the elements share (1-based positions, byte counts).

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/AnsiString.h"

// The text before the first `separator`; removes it and the separator.
AnsiString GetToken(AnsiString& text, char separator);
int32_t PosFrom(std::string_view sub, std::string_view text, int32_t start);

struct TPositionFilter {
    bool (*Fn)(void* self, int32_t position) = nullptr;
    void* Self = nullptr;
};
// Replaces every occurrence of `from` that the filter accepts (all without
// one), left to right, going on after the inserted text; after a declined
// one it goes on one byte further. The filter may edit `text` (a working text
// of its own element); the walk goes on in the edited text.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to, TPositionFilter filter = {});
void ReplaceAll(AnsiString& text, std::string_view from, std::string_view to, TPositionFilter filter = {});
