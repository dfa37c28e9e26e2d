#pragma once
// Helpers of the kill tests: a folder of their own, raw file writes that do
// not go through the code under test, and a child process that saves while
// the parent kills it after a delay.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace reliability {

// A fresh folder under the system's temporary folder, removed afterwards.
class KillFolder {
public:
    KillFolder();
    ~KillFolder();
    KillFolder(const KillFolder&) = delete;
    KillFolder& operator=(const KillFolder&) = delete;

    bool Valid() const { return !path_.empty(); }
    std::string Path(const std::string& name) const { return path_ + "/" + name; }
    // The names in the folder, sorted.
    std::vector<std::string> Names() const;
    // Removes everything in the folder.
    void Empty();

private:
    std::string path_;
};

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

// The number of trials: VV_KILL_TRIALS when set, else `otherwise`.
int KillTrials(int otherwise);

}  // namespace reliability
