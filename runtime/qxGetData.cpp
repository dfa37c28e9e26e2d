/*
 * Relays each pull through the Data link, whatever the index.
 */
#include "runtime/qxGetData.h"

void TQXGetData::Value(TData& data, uint16_t) { PullOrBreak(data, Data); }
