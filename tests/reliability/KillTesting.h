#pragma once
// Helpers of the kill tests: a folder of their own, raw file writes that do
// not go through the code under test, a child process that saves while the
// parent kills it after a delay, and a child traced system call by system
// call, killed at a chosen one.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace reliability {

using testsupport::TempFolder;

// Writes the file with plain system calls, replacing what was there.
void WriteRaw(const std::string& path, const std::string& bytes);

// The child's reports to the parent: a number of microseconds.
void WriteMicroseconds(int fd, long microseconds);
long MicrosecondsSince(std::chrono::steady_clock::time_point start);

struct SaveRun {
    bool finished = false;      // the child ended by itself
    long saveMicroseconds = 0;  // how long its save took, when it finished
};

// Forks a child that runs `child` with the write end of a pipe; the child
// reports once right before its save and once with the save's duration
// after it, and must not return. With `killAfter` >= 0 the parent kills it
// with SIGKILL that many microseconds after the first report; otherwise it
// waits for the child to end.
SaveRun RunSave(const std::function<void(int fd)>& child, long killAfter);

// Whether this process may trace a child of its own with ptrace.
bool TracingWorks();

// One system call stop of a traced child: the call's number, entry or exit.
struct Stop {
    long nr = -1;
    bool entry = false;
};

// Forks a child that runs `child` under this process's ptrace; `child` must
// not return. It raises SIGUSR1 where the stretch to count starts and
// SIGUSR2 where it ends (the markers are not passed on). The parent kills
// the child with SIGKILL at stop `killAt` of that stretch (counted from 0;
// -1: never) and returns the stops up to that one, that one included; all
// the stretch's stops when it does not kill. The allocator's memory calls
// (mmap, madvise...) come and go from run to run, more so under a
// sanitizer, and touch no file: they are not stops, so the same index is
// the same file call in every run.
std::vector<Stop> TraceChild(const std::function<void()>& child, int killAt, bool& killed);

// The system calls that rename a file, and that flush one.
bool IsRename(long nr);
bool IsFlush(long nr);

// The number of trials: VV_KILL_TRIALS when set, else `otherwise`.
int KillTrials(int otherwise);

}  // namespace reliability
