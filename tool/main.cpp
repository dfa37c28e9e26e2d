// vevidadido-tool: the command-line companion of the program.
#include <iostream>
#include <string>
#include <vector>

#include "tool/ToolMain.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return tool::ExitStatus(tool::RunTool(args, std::cout, std::cerr));
}
