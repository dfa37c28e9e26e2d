/*
 * Each pull asks the platform for the folder again; nothing is cached here.
 */
#include "runtime/qxDir.h"

#include "platform/os/Paths.h"

void TQXDir::Folder(TData& data, uint16_t) { MakeString(AnsiString(platform::ExecutableFolder()), data); }
