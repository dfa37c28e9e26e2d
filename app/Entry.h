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
// Gives the element runtime what it needs of the window system: the GUI
// thread its timer hands ticks to, and the message boxes its elements show,
// owned by the application's main window. Call it on the GUI thread
// (idempotent).
void ConnectRuntime();
// Registers the window classes, bitmaps and the icon the schemas use, and
// connects the runtime (idempotent).
void RegisterProgramResources();
// Builds the root schema, starts it, runs the message loop until the main
// window closes, and destroys the schema. Returns the exit code, 0.
int RunApplication();
