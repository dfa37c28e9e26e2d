#pragma once
// How a command ended. Every command returns one; main alone turns it into
// the process's exit status (ExitStatus), so asking for help or the version
// is a success like any other finished command.

namespace tool {

enum class Exit {
    Success,      // done; help and the version too                            status 0
    Findings,     // show or check found conflicting labels, or a file in
                  // another form than the program's                           status 1
    Interrupted,  // a camera failed part way, or learn was stopped          status 1
    Failure,      // a file could not be read or written or is not a training
                  // file, a source or a camera cannot be used                 status 2
    Usage,        // the command line is wrong                                 status 2
};

constexpr int ExitStatus(Exit exit) {
    switch (exit) {
    case Exit::Success: return 0;
    case Exit::Findings:
    case Exit::Interrupted: return 1;
    case Exit::Failure:
    case Exit::Usage: return 2;
    }
    return 2;
}

}  // namespace tool
