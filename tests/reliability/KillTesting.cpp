/*
 * Runs a test's work in a forked child and ends it at a chosen moment, so that the parent can then
 * look at what was left on disk. One way is by time: the child reports over a pipe just before its
 * save, and the parent counts the delay from that report. The other is by position: ptrace stops
 * the child at its system calls, and the parent kills it at a numbered stop. Both reap the child
 * before returning after a kill, so it can no longer write when the caller reads its files.
 */
#include "tests/reliability/KillTesting.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace reliability {

void WriteRaw(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    std::size_t done = 0;
    // write may take fewer bytes than asked for, so the loop goes on from where the last call
    // ended.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += std::size_t(n);
    }
    ::close(fd);
}

void WriteMicroseconds(int fd, long microseconds) { (void)!::write(fd, &microseconds, sizeof microseconds); }

long MicrosecondsSince(std::chrono::steady_clock::time_point start) {
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return long(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count());
}

namespace {

// False when the pipe closes without a whole number, as when the child dies before reporting.
bool ReadMicroseconds(int fd, long& microseconds) {
    return ::read(fd, &microseconds, sizeof microseconds) == ssize_t(sizeof microseconds);
}

void SleepMicroseconds(long microseconds) {
    // Splits the delay into seconds and nanoseconds: 2500000 becomes 2 s and 500000000 ns. An
    // interrupted nanosleep stores the time left in the same variable, so the loop finishes the
    // wait instead of starting it over.
    timespec wait{microseconds / 1000000, (microseconds % 1000000) * 1000};
    while (::nanosleep(&wait, &wait) != 0) {
    }
}

}  // namespace

SaveRun RunSave(const std::function<void(int fd)>& child, long killAfter) {
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipe[0]);
        child(pipe[1]);
        ::_exit(4);
    }
    ::close(pipe[1]);
    SaveRun run;
    long ready = 0;
    // The parent has closed its copy of the write end, so a child that dies early gives end of
    // file here and not an endless wait.
    const bool started = ReadMicroseconds(pipe[0], ready);
    if (started && killAfter >= 0) {
        SleepMicroseconds(killAfter);
        ::kill(pid, SIGKILL);
    } else if (started) {
        ReadMicroseconds(pipe[0], run.saveMicroseconds);
    }
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by SIGKILL has not exited normally, so this stays false. If it exited with 0
    // before the signal arrived, the run still counts as finished.
    run.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

namespace {

bool IsMemoryCall(long nr) {
    return nr == SYS_mmap || nr == SYS_munmap || nr == SYS_madvise || nr == SYS_mprotect || nr == SYS_brk ||
           nr == SYS_mremap;
}

}  // namespace

std::vector<Stop> TraceChild(const std::function<void()>& child, int killAt, bool& killed) {
    killed = false;
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(3);
        ::raise(SIGSTOP);
        child();
        ::_exit(4);
    }
    int status = 0;
    std::vector<Stop> stops;
    // A child that could not be traced exits instead of stopping, and the caller gets an empty
    // list.
    if (::waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) return stops;
    ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    bool counting = false;
    long lastNr = -1;
    int pass = 0;
    for (;;) {
        if (::ptrace(PTRACE_SYSCALL, pid, nullptr, pass) != 0) break;
        pass = 0;
        if (::waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) break;
        const int sig = WSTOPSIG(status);
        // PTRACE_O_TRACESYSGOOD sets bit 0x80 on system call stops, which tells them from a real
        // SIGTRAP.
        if (sig == (SIGTRAP | 0x80)) {
            if (!counting) continue;
            __ptrace_syscall_info info{};
            ::ptrace(PTRACE_GET_SYSCALL_INFO, pid, sizeof info, &info);
            Stop stop{lastNr, info.op == PTRACE_SYSCALL_INFO_ENTRY};
            // Only an entry stop carries the call's number, so it is kept for the exit stop that
            // follows. This happens before memory calls are skipped, so that their exits are
            // skipped as well.
            if (stop.entry) lastNr = stop.nr = long(info.entry.nr);
            if (IsMemoryCall(stop.nr)) continue;
            stops.push_back(stop);
            // With `killAt` 0 the first recorded stop matches; with -1 the size would have to be
            // 0, which it never is after the push.
            if (int(stops.size()) == killAt + 1) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                killed = true;
                return stops;
            }
        } else if (sig == SIGUSR1 || sig == SIGUSR2) {
            counting = sig == SIGUSR1;  // the markers are not passed on
        } else {
            // Handed to the child on the next resume, so other signals act as they would untraced.
            pass = sig;
        }
    }
    return stops;
}

bool IsRename(long nr) {
#ifdef SYS_rename
    if (nr == SYS_rename) return true;
#endif
    return nr == SYS_renameat || nr == SYS_renameat2;
}

bool IsFlush(long nr) { return nr == SYS_fsync || nr == SYS_fdatasync; }

// Tries it in a throwaway child, because PTRACE_TRACEME would otherwise make the test process
// itself a tracee.
bool TracingWorks() {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) == 0 ? 0 : 3);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int KillTrials(int otherwise) {
    const char* text = std::getenv("VV_KILL_TRIALS");
    // atoi gives 0 for text that is no number, so "abc", "0" and "-5" all fall back to
    // `otherwise`.
    const int value = text ? std::atoi(text) : 0;
    return value > 0 ? value : otherwise;
}

}  // namespace reliability
