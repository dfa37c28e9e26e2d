#include "runtime/qxIf_else.h"

#include "runtime/If_arg.h"

void TQXIf_else::Compare(TData& data, uint16_t) {
    // The outputs get the value as it arrived, chain included, not the
    // operands: reading the operands may use the value up.
    const TData arrived = data;
    const TData left = ReadData(data, Left, &left_);
    const TData right = ReadData(data, Right, &right_);
    const bool holds = CompareValues(left, right, relation_);
    ForwardData(data, holds ? OnTrue : OnFalse, arrived);
}
