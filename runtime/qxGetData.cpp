#include "runtime/qxGetData.h"

void TQXGetData::Value(TData& data, uint16_t) { PullOrBreak(data, Data); }

const TData* TQXGetData::ValueThrough(const void* self, uint16_t) {
    return LentBehind(static_cast<const TQXGetData*>(self)->Data);
}
