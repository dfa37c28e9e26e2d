#pragma once
// How the tool writes what it found: texts are put together in Windows-1251,
// as the program holds them, and each finished line is written as UTF-8.
// Labels are quoted with control bytes spelt out, so an empty label or one
// that swallowed a LF line break stays visible.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/Result.h"

namespace tool {

// "vevidadido-tool: <text>": how every line the tool writes to standard
// error starts.
std::string ToolLine(std::string_view text);

// Writes one Windows-1251 line as UTF-8, followed by a newline.
void WriteLine(std::ostream& out, std::string_view cp1251);

// "label" with LF as \n, TAB as \t and other control bytes as \xNN.
std::string Quoted(std::string_view cp1251);

// The 9 rows of 11 cells of a pattern: "#" for "0" (dark), "." for "1"
// (light), "?" for any other character and "-" where the pattern has ended.
std::vector<std::string> PatternRows(std::string_view pattern);

// `text` filled with spaces to `width` characters, on the left or right.
std::string PadLeft(std::string_view text, size_t width);
std::string PadRight(std::string_view text, size_t width);

// "80.0%" for 4 of 5.
std::string Percent(int part, int whole);

// UTF-8 text as Windows-1251 bytes, refusing what the lossy conversion of
// typed text would turn into "?". It fails naming the first character the
// code page lacks, as in: "😀" (U+1F600) is not in Windows-1251; or the
// first byte that is not UTF-8.
platform::Result<std::string> Cp1251Exactly(std::string_view utf8);

// "U+00E9" for a code point.
std::string CodePointName(char32_t cp);

}  // namespace tool
