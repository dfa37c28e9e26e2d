#pragma once
// Reports the folder of the running program, ending with the path separator
// ("/" here), so that a file name can be appended directly.

#include "runtime/Share.h"

class TQXDir {
public:
    // value point
    void Folder(TData& data, uint16_t index);  // 0
};
