/*
 * Draw passes its data and index to DrawAction; without a method it does nothing.
 */
#include "imaging/Img_Draw.h"

void TQXImg::Draw(TData& data, uint16_t index) {
    if (DrawAction.Method) DrawAction.Method(DrawAction.Target, data, index);
}
