#include "runtime/qxIf_else.h"

#include "runtime/If_arg.h"

void TQXIf_else::Compare(TData& data, uint16_t) {
    // The outputs get the value as it arrived, chain included, not the
    // operands: the operands are read from copies, which they may use up.
    // The way the scoring sub-schema wires it, read without a record: the
    // left operand is the arrived value itself and the right one is lent.
    const TData* right = nullptr;
    if (!Left.Connected() && left_.Kind == dtNULL && Right.Method && share_detail::Dispatching())
        right = LentValue(Right);
    const bool holds = right && right->Kind != dtBreak ? CompareInLine(data, *right, relation_) : CompareRead(data);
    MarkForward(data, holds ? OnTrue : OnFalse);
}

[[gnu::flatten]] void TQXIf_else::CompareEntry(void* self, TData& data, uint16_t index) {
    static_cast<TQXIf_else*>(self)->Compare(data, index);
}

// Both operands by the reading rule.
bool TQXIf_else::CompareRead(const TData& data) {
    if (!Left.Connected() && left_.Kind == dtNULL) {
        // The left operand is the arrived value itself. Using it up leaves
        // the next value of its chain (none after a NULL value) for a right
        // operand that falls back on the event; a used-up value compares as
        // NULL whatever else it holds. A connected Right that gives a value
        // needs no rest of chain.
        TKeep keep;
        if (const TData* right = Right.Connected() ? share_detail::PullArgument(Right, keep) : nullptr)
            return CompareInLine(data, *right, relation_);
        // Right unconnected or Break (already pulled, so not pulled again):
        // the default, else the rest of the arrived chain.
        TData rest;
        if (data.Kind != dtNULL && data.Next) rest = *data.Next;
        return CompareInLine(data, ReadLent(rest, TLink{}, &right_, keep), relation_);
    }
    TData event = data;
    TKeep keepLeft, keepRight;
    const TData& left = ReadLent(event, Left, &left_, keepLeft);
    const TData& right = ReadLent(event, Right, &right_, keepRight);
    return CompareInLine(left, right, relation_);
}
