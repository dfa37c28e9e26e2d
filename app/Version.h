#pragma once
// The build's version number, the one of the project in CMakeLists.txt,
// shared by the program and vevidadido-tool.

// "1.0": major.minor as the build says it.
const char* ProgramVersion();
