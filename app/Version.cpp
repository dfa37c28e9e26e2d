#include "app/Version.h"

// VV_VERSION comes from the build (app/CMakeLists.txt), for this file only,
// so a new version recompiles nothing else.
const char* ProgramVersion() { return VV_VERSION; }
