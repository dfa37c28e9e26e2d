#pragma once
// The comparison behind the conditional element: the kind of the left
// operand decides how both operands are compared.

#include "runtime/Share.h"

namespace compare_detail {

// Codes 1 to 4 on a pair that is already known to be ordered.
template <class T>
inline bool Ordered(const T& a, const T& b, uint8_t relation) {
    switch (relation) {
    case 1: return a < b;
    case 2: return a > b;
    case 3: return a <= b;
    case 4: return a >= b;
    default: return false;
    }
}

template <class T>
inline bool Relate(const T& a, const T& b, uint8_t relation) {
    switch (relation) {
    case 0: return a == b;
    case 5: return a != b;
    default: return Ordered(a, b, relation);
    }
}

// Texts are equal or unequal by their bytes, but less or greater only by
// their lengths: two different texts of one length are neither.
inline bool RelateTexts(const AnsiString& a, const AnsiString& b, uint8_t relation) {
    switch (relation) {
    case 0: return a == b;
    case 5: return !(a == b);
    default: return Ordered(a.Size(), b.Size(), relation);
    }
}

}  // namespace compare_detail

// Relation codes: 0 =, 1 <, 2 >, 3 <=, 4 >=, 5 <>. Any other code never holds.
// Integer and Real left operands compare numerically (the right one
// converted to the same kind); a String left operand compares texts byte for
// byte for codes 0 and 5 and their lengths for codes 1 to 4. A left operand
// of any other kind (NULL included) never satisfies a relation.
inline bool CompareValues(const TData& left, const TData& right, uint8_t relation) {
    switch (left.Kind) {
    case dtInteger: return compare_detail::Relate(left.IntValue, ToInteger(right), relation);
    case dtString:
        // A text on the right is compared where it lies.
        if (right.Kind == dtString) return compare_detail::RelateTexts(left.StrValue, right.StrValue, relation);
        return compare_detail::RelateTexts(left.StrValue, ToString(right), relation);
    case dtReal: return compare_detail::Relate(left.RealValue, ToReal(right), relation);
    default: return false;
    }
}
