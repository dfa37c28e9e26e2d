/*
 * Runs the tool's commands for the tests and prepares the files they work on. A command normally
 * runs inside the test process with its two output streams caught in strings; in a process with
 * root's rights it can instead run in a forked child under other ids, which sends both texts back
 * through a pipe. Other functions write files and drive the program's own store, so that a test
 * can compare the tool with what the store answers or saves.
 */
#include "ToolTestSupport.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>

#include <filesystem>

#include "app/StoreDriver.h"
#include "platform/os/Cp1251.h"
#include "platform/os/Files.h"
#include "tool/EventScope.h"
#include "tool/ToolMain.h"

namespace tool_test {

Lines Outcome::OutLines() const {
    Lines lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

Outcome RunTool(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    Outcome outcome;
    outcome.ended = tool::RunTool(args, out, err);
    outcome.status = tool::ExitStatus(*outcome.ended);
    outcome.out = out.str();
    outcome.err = err.str();
    return outcome;
}

namespace {

// The length goes first because the text may hold line breaks or any other byte; ReadText needs it
// to find where one text ends.
void WriteText(int fd, const std::string& text) {
    const uint64_t size = text.size();
    (void)!::write(fd, &size, sizeof size);
    (void)!::write(fd, text.data(), text.size());
}

// Takes one text at `at` and moves `at` past it; false means the bytes ran out. With "ok" and an
// empty second text the bytes are 8 + 2 + 8 = 18, and `at` goes 0, 10, 18.
bool ReadText(const std::string& bytes, size_t& at, std::string& text) {
    uint64_t size = 0;
    if (bytes.size() - at < sizeof size) return false;
    std::memcpy(&size, bytes.data() + at, sizeof size);
    at += sizeof size;
    if (bytes.size() - at < size) return false;
    text = bytes.substr(at, size);
    at += size;
    return true;
}

}  // namespace

Outcome RunToolUnprivileged(const std::vector<std::string>& args) {
    if (::geteuid() != 0) return RunTool(args);
    constexpr uid_t kNobody = 65534;
    int pipe[2];
    if (::pipe(pipe) != 0) return Outcome{kCannotDropPrivileges, "", "pipe", std::nullopt};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipe[0]);
        // Groups first, user last: after setuid the process no longer has the right to change its
        // groups.
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(kCannotDropPrivileges);
        const Outcome outcome = RunTool(args);
        WriteText(pipe[1], outcome.out);
        WriteText(pipe[1], outcome.err);
        ::_exit(outcome.status);
    }
    ::close(pipe[1]);
    std::string bytes;
    char buffer[4096];
    // Ends when the child's end of the pipe closes, which is why the parent closed its own copy of
    // the write end first. Reading comes before waitpid, since a child with more text than the
    // pipe holds would otherwise wait for ever.
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) bytes.append(buffer, size_t(n));
    ::close(pipe[0]);
    int wait = 0;
    ::waitpid(pid, &wait, 0);
    Outcome outcome;
    outcome.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    size_t at = 0;
    // A child that could not change its ids sent no texts, so none are asked for; any other
    // without both complete texts counts as failed.
    if (outcome.status != kCannotDropPrivileges &&
        !(ReadText(bytes, at, outcome.out) && ReadText(bytes, at, outcome.err)))
        outcome.status = -1;
    return outcome;
}

void WriteBytes(const std::string& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), std::streamsize(bytes.size()));
}

void WriteTrainingFile(const std::string& path, const Lines& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    WriteBytes(path, bytes);
}

std::string WindowSaves(const std::string& copy, const std::optional<std::string>& old, const Lines& frameLines) {
    // Removing first makes a missing `old` mean no file, even when an earlier call left one at
    // `copy`.
    std::filesystem::remove(copy);
    if (old) WriteBytes(copy, *old);
    tool::EventScope events;
    app::StoreDriver store;
    store.OpenAt(copy);
    for (const std::string& line : frameLines) store.Learn(line);
    store.SaveStore();
    return platform::ReadWholeFile(copy).value_or("(not saved)");
}

std::string StoreAnswer(const std::string& file, const std::string& line) {
    tool::EventScope events;
    app::StoreDriver store;
    store.OpenAt(file);
    store.Present(line);
    return platform::cp1251::ToUtf8(store.ResultText());
}

// `ones` must lie in 0 to 99; 60 gives 60 ones and 39 zeros.
std::string OnesThenZeros(int ones) { return std::string(size_t(ones), '1') + std::string(size_t(99 - ones), '0'); }

std::string Inverted(std::string pattern) {
    for (char& c : pattern) c = c == '0' ? '1' : '0';
    return pattern;
}

}  // namespace tool_test
