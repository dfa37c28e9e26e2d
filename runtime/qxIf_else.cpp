#include "runtime/qxIf_else.h"

#include "runtime/If_arg.h"

// The outputs get the value as it arrived, chain included, not the operands:
// the operands are read by the reading rule from copies, which they may use up.
inline bool TQXIf_else::Holds(const TData& data) const {
    if (!Left.Connected() && left_.Kind == dtNULL) {
        // The left operand is the arrived value itself. Using it up leaves
        // the next value of its chain (none after a NULL value) for a right
        // operand that falls back on the event; a used-up value compares as
        // NULL whatever else it holds. A connected Right that gives a value
        // needs no rest of chain.
        std::optional<TData> keep;
        if (const TData* right = Right.Connected() ? share_detail::PullArgument(Right, keep) : nullptr)
            return CompareValues(data, *right, relation_);
        // Right unconnected or Break (already pulled, so not pulled again):
        // the default, else the rest of the arrived chain.
        TData rest;
        if (data.Kind != dtNULL && data.Next) rest = *data.Next;
        return CompareValues(data, ReadBorrowed(rest, TLink{}, &right_, keep), relation_);
    }
    TData event = data;
    std::optional<TData> keepLeft, keepRight;
    const TData& left = ReadBorrowed(event, Left, &left_, keepLeft);
    const TData& right = ReadBorrowed(event, Right, &right_, keepRight);
    return CompareValues(left, right, relation_);
}

void TQXIf_else::Compare(TData& data, uint16_t) { MarkForward(data, Holds(data) ? OnTrue : OnFalse); }
