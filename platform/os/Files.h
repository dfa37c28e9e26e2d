#pragma once
// platform/os — OS services: files, time, threads, the GUI-thread hand-off,
// position stores, Windows-1251, and the result every layer returns from a
// call that can fail (Result.h).
//
// File services of the operating system, as the elements need them: whole
// files read and written as bytes. (The program's own path and a path's
// folder: Paths.h.)
// Names are byte strings handed to the file system unchanged; a relative name
// is resolved against the process's current folder.

#include <string>
#include <string_view>

#include "platform/os/Result.h"

namespace platform {

// True when something of that name exists and is not a folder.
bool FileExists(std::string_view path);

// The whole content of a file, or the system's error number of the open or
// the read that failed.
Result<std::string, int> ReadWholeFile(std::string_view path);

// Replaces the file's content by `bytes` so that the file is, at every
// moment, either wholly the old content or wholly the new one: the bytes go
// to a temporary file in the same folder, which is flushed to the disk and
// then renamed over the file; the folder is flushed last. An existing file
// that cannot be opened for writing (read-only, a folder, a pipe nobody
// reads) is refused, as a write in place would be. A new file gets the
// default permissions, a replaced one keeps its permission bits. A name that
// is a symbolic link replaces the file the link points to. When any step
// fails the temporary file is removed, the old file is left as it was, and
// the result holds the system's error number of the step that failed
// (ENOENT for an empty name).
Result<void, int> WriteWholeFileAtomic(std::string_view path, std::string_view bytes);

// WriteWholeFileAtomic that first keeps the content it replaces as
// `path` + ".bak" (one generation), written the same atomic way, so that at
// every moment both files are whole and the backup is in place before the
// file changes. A missing or empty file, or one that already holds `bytes`,
// is not kept: the backup stays as it was. When the old file cannot be read
// or the backup cannot be written, nothing is replaced and the result holds
// that step's error number.
Result<void, int> ReplaceFileKeepingBackup(std::string_view path, std::string_view bytes);

}  // namespace platform
