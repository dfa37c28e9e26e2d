#include "ToolTestSupport.h"

#include <fstream>
#include <sstream>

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
    outcome.status = tool::RunTool(args, out, err);
    outcome.out = out.str();
    outcome.err = err.str();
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

std::string Ones() { return std::string(99, '1'); }
std::string Zeros() { return std::string(99, '0'); }
std::string OnesThenZeros(int ones) { return std::string(size_t(ones), '1') + std::string(size_t(99 - ones), '0'); }

std::string Inverted(std::string pattern) {
    for (char& c : pattern) c = c == '0' ? '1' : '0';
    return pattern;
}

}  // namespace tool_test
