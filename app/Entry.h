#pragma once
// The program entry's work, apart from main() so that tests run the same
// code path: the command line, the information box, the resources and
// window classes the schemas need, and one run of the application.

#include <string>

// The first argument after the program name. An argument that begins and
// ends with a double quote loses those two quotes.
std::string FirstArgument(int argc, const char* const* argv);
// True for exactly "/ih".
bool IsInfoSwitch(const std::string& argument);
// The information box: the program's name, version and what it does.
void ShowInfoBox();
// Registers the window classes, bitmaps and the icon the schemas use
// (idempotent).
void RegisterProgramResources();
// Builds the root schema, starts it, runs the message loop until the main
// window closes, and destroys the schema. Returns the exit code, 0.
int RunApplication();
