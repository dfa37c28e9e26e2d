#include "runtime/qxIf_else.h"

#include "runtime/If_arg.h"

void TQXIf_else::Compare(TData& data, uint16_t) {
    // The outputs get the value as it arrived, chain included, not the
    // operands: the operands are read from copies, which they may use up.
    // The way the scoring sub-schema wires it, read without a record and
    // compared in line: the arrived text of one character is the left
    // operand, the right one a lent text, the relation = or <>. Anything else
    // is read by the rule.
    const TData* right = !Left.Connected() && left_.Kind == dtNULL ? LentArgument(Right) : nullptr;
    if (!right || right->Kind != dtString || data.Kind != dtString || data.StrValue.Size() > 1 ||
        (relation_ != 0 && relation_ != 5))
        return CompareAndForward(data);
    const bool holds = data.StrValue.SameShort(right->StrValue) == (relation_ == 0);
    // Only the true side goes on, to a point that can run when told to: the
    // outcome need not be branched on.
    if (OnTrue.When && !OnFalse.Method) return OnTrue.When(OnTrue.Target, data, OnTrue.Index, holds, OnFalse);
    MarkForward(data, holds ? OnTrue : OnFalse);
}

[[gnu::flatten]] void TQXIf_else::CompareEntry(void* self, TData& data, uint16_t index) {
    static_cast<TQXIf_else*>(self)->Compare(data, index);
}

void TQXIf_else::CompareAndForward(TData& data) { MarkForward(data, CompareRead(data) ? OnTrue : OnFalse); }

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
