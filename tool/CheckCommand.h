#pragma once
// vevidadido-tool check FILE: how good a training file is. Counts per label,
// exact duplicates, conflicting labels (identical or inverse patterns),
// remarks on odd lines, and the leave-one-out recognition of every sample
// through the program's training store with a confusion table. A file in
// another form than the program's is said first, with how to convert it.
// The exit status is 1 when there are conflicting labels or the file is in
// another form.

#include <ostream>
#include <span>
#include <string>

namespace tool {

// `terminal`: standard error is a terminal (CheckProgress).
int Check(std::span<const std::string> args, std::ostream& out, std::ostream& err, bool terminal);
// The same, with standard error's kind from the process.
int Check(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace tool
