/*
 * Forwards the index of the input called, after storing its event.
 */
#include "runtime/qxChanelToIndex.h"

void TQXChanelToIndex::Select(TData& data, uint16_t index) {
    last_ = data;
    ForwardInteger(data, OnIndex, index);
}
