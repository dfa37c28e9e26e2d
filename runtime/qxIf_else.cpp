#include "runtime/qxIf_else.h"

#include "runtime/If_arg.h"

void TQXIf_else::Compare(TData& data, uint16_t) {
    // The outputs get the value as it arrived, chain included, not the
    // operands: the operands are read from copies, which they may use up.
    bool holds = false;
    if (!Left.Connected() && left_.Kind == dtNULL) {
        // The left operand is the arrived value itself. Using it up leaves
        // the next value of its chain (none after a NULL value) for a right
        // operand that falls back on the event; a used-up value compares as
        // NULL whatever else it holds.
        // The operand is read where it lies (lent or the default). A
        // connected Right that gives a value needs no rest of chain.
        TData keep;
        const TData* right = Right.Connected() ? share_detail::PullArgument(Right, keep) : nullptr;
        if (right) holds = CompareInLine(data, *right, relation_);
        else holds = CompareFallBack(data, keep);
    } else {
        holds = CompareRead(data);
    }
    MarkForward(data, holds ? OnTrue : OnFalse);
}

[[gnu::flatten]] void TQXIf_else::CompareEntry(void* self, TData& data, uint16_t index) {
    static_cast<TQXIf_else*>(self)->Compare(data, index);
}

// Right unconnected or Break (already pulled, so not pulled again): the
// default, else the rest of the arrived chain.
bool TQXIf_else::CompareFallBack(const TData& data, TData& keep) {
    TData rest;
    if (data.Kind != dtNULL && data.Next) rest = *data.Next;
    return CompareInLine(data, ReadLent(rest, TLink{}, &right_, keep), relation_);
}

bool TQXIf_else::CompareRead(const TData& data) {
    TData event = data;
    TData keepLeft, keepRight;
    const TData& left = ReadLent(event, Left, &left_, keepLeft);
    const TData& right = ReadLent(event, Right, &right_, keepRight);
    return CompareInLine(left, right, relation_);
}
