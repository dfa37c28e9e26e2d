#include "runtime/qxArrayEnum.h"

void TQXArrayEnum::Enumerate(TData& data, uint16_t) {
    TArrayAccess* array = ReadArray(Source);
    if (!array) return;
    const int32_t step = Backward ? -1 : 1;
    int32_t i = Backward ? array->ItemCount(array->Owner) - 1 : 0;
    // Local buffers: an OnItem chain that walks again does not disturb us.
    TData index;
    TData item;
    for (;; i += step) {
        MakeInteger(i, index);
        if (!array->GetItem(array->Owner, index, item)) break;
        FireData(OnItem, item);
    }
    ForwardNull(data, OnEnd);
}
