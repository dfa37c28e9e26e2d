#pragma once
// The comparison behind the conditional element: the kind of the left
// operand decides how both operands are compared.

#include "runtime/Share.h"

// Relation codes: 0 =, 1 <, 2 >, 3 <=, 4 >=, 5 <>. Any other code never holds.
// Integer and Real left operands compare numerically (the right one
// converted to the same kind); a String left operand compares texts byte for
// byte for codes 0 and 5 and their lengths for codes 1 to 4. A left operand
// of any other kind (NULL included) never satisfies a relation.
bool CompareValues(const TData& left, const TData& right, uint8_t relation);

// The same, with two texts compared for equal or unequal (99 pairs of one-byte
// texts per scored sample) done in line.
inline bool CompareInLine(const TData& left, const TData& right, uint8_t relation) {
    if (left.Kind == dtString && right.Kind == dtString && (relation == 0 || relation == 5))
        return left.StrValue.SameBytes(right.StrValue) == (relation == 0);
    return CompareValues(left, right, relation);
}
