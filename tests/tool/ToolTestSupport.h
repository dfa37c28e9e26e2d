#pragma once
// What the tool's tests share: running a command in-process with its
// output captured, training files written in Windows-1251 with CR LF line
// ends, patterns of known agreement, and capture frames made of the 11 x 9
// blocks of 16 x 16 pixels that the sampler reduces to one cell each.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/capture/CaptureSource.h"
#include "tests/support/TrainingLines.h"
#include "tool/Exit.h"

namespace tool_test {

using Lines = std::vector<std::string>;

struct Outcome {
    int status = -1;  // the process's exit status
    std::string out;
    std::string err;
    std::optional<tool::Exit> ended;  // how the command ended, when it ran in this process
    Lines OutLines() const;
};

// Runs vevidadido-tool with `args` (without the program name).
Outcome RunTool(const std::vector<std::string>& args);

// The status RunToolUnprivileged gives when it cannot take another user's
// ids.
inline constexpr int kCannotDropPrivileges = 99;
// RunTool without root's power over files: when this process is root, in a
// child process with the ids of the user nobody (65534), which reads and
// writes only what everyone may.
Outcome RunToolUnprivileged(const std::vector<std::string>& args);

// Writes the lines, each followed by CR LF.
void WriteTrainingFile(const std::string& path, const Lines& lines);
void WriteBytes(const std::string& path, std::string_view bytes);

// What the program's store saves at `copy` when it holds `old` (missing:
// no file), learns these frame lines one "Запомнить" each, and "Сохранить
// обучение" is pressed.
std::string WindowSaves(const std::string& copy, const std::optional<std::string>& old, const Lines& frameLines);

// What the program's store, opened on `file`, answers for a frame line
// (UTF-8), as the window's result label would show it.
std::string StoreAnswer(const std::string& file, const std::string& line);

using storetest::Ones;
using storetest::Zeros;
// A pattern of `ones` characters "1" followed by "0" up to 99 characters:
// it agrees with Ones() in exactly `ones` positions.
std::string OnesThenZeros(int ones);
std::string Inverted(std::string pattern);
// The pattern of a picture whose cell (x, y) is dark when dark(x, y).
template <typename Dark>
std::string PatternOf(Dark dark) {
    std::string pattern;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 11; ++x) pattern += dark(x, y) ? '0' : '1';
    return pattern;
}

// A 176 x 144 frame whose block (x, y) has the colour cellColour(x, y)
// (0x00RRGGBB).
template <typename CellColour>
platform::capture::CaptureFrame CellFrame(CellColour cellColour) {
    platform::capture::CaptureFrame frame;
    frame.Resize(176, 144);
    for (int y = 0; y < 144; ++y)
        for (int x = 0; x < 176; ++x) frame.pixels[size_t(y) * 176 + x] = cellColour(x / 16, y / 16);
    return frame;
}

inline constexpr uint32_t kBlack = 0x000000;
inline constexpr uint32_t kWhite = 0xFFFFFF;

}  // namespace tool_test
