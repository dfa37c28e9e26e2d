#pragma once
// vevidadido-tool check FILE: how good a training file is. Counts per label,
// exact duplicates, conflicting labels (identical or inverse patterns),
// remarks on odd lines, and the leave-one-out recognition of every sample
// through the program's training store with a confusion table. The exit
// status is 1 when there are conflicting labels.

#include <ostream>
#include <span>
#include <string>

namespace tool {

int Check(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace tool
