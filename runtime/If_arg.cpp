#include "runtime/If_arg.h"

#include <string_view>

namespace {

// Codes 1 to 4 on a pair that is already known to be ordered.
template <class T>
bool Ordered(const T& a, const T& b, uint8_t relation) {
    switch (relation) {
    case 1: return a < b;
    case 2: return a > b;
    case 3: return a <= b;
    case 4: return a >= b;
    default: return false;
    }
}

template <class T>
bool Relate(const T& a, const T& b, uint8_t relation) {
    switch (relation) {
    case 0: return a == b;
    case 5: return a != b;
    default: return Ordered(a, b, relation);
    }
}

// Equal bytes. Shared texts are equal at once; one-byte texts (the scoring
// sub-schema compares 99 pairs per sample) by their byte.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    if (a.data() == b.data()) return true;
    return a.size() == 1 ? a[0] == b[0] : a == b;
}

// Texts are equal or unequal by their bytes, but less or greater only by
// their lengths: two different texts of one length are neither.
bool RelateTexts(std::string_view a, std::string_view b, uint8_t relation) {
    switch (relation) {
    case 0: return SameText(a, b);
    case 5: return !SameText(a, b);
    default: return Ordered(a.size(), b.size(), relation);
    }
}

}  // namespace

bool CompareValues(const TData& left, const TData& right, uint8_t relation) {
    switch (left.Kind) {
    case dtInteger: return Relate(left.IntValue, ToInteger(right), relation);
    case dtString:
        // A text on the right is compared where it lies.
        if (right.Kind == dtString) return RelateTexts(left.StrValue, right.StrValue, relation);
        return RelateTexts(left.StrValue, ToString(right).View(), relation);
    case dtReal: return Relate(left.RealValue, ToReal(right), relation);
    default: return false;
    }
}
