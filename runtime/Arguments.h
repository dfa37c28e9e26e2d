#pragma once
// Reading an argument: the data point, else the default, else the event's
// value (which is then used up). Every element call reads a few arguments,
// so the common readers are inline. A lent value is taken where it lies.

#include <new>

#include "runtime/Conversions.h"
#include "runtime/Links.h"

// A record for a pulled value, made only when a point has to write one (a
// copying point) or a reader has to convert a value: a lending link's value
// is read where it lies, with no record to make and to let go.
class TKeep {
public:
    TKeep() {}
    ~TKeep() {
        if (made_) record_.~TData();
    }
    TKeep(const TKeep&) = delete;
    TKeep& operator=(const TKeep&) = delete;

    // The record, a fresh NULL value when first asked for.
    TData& Record() {
        if (!made_) {
            ::new (&record_) TData();
            made_ = true;
        }
        return record_;
    }

private:
    union {
        TData record_;
    };
    bool made_ = false;
};

namespace share_detail {
// The event's value becomes the next value of its chain.
void TakeNext(TData& event);
// Step 4 of the reading rule: the event's value is used up.
inline void Consume(TData& event) {
    if (event.Next) TakeNext(event);
    else event.Kind = dtNULL;
}

extern const TData kNullValue;

// Step 1: the value a connected link gives, where a lending link keeps it or
// pulled into `keep`'s record, or null when it gives Break. Before dispatch
// is switched on, the value is NULL.
inline const TData* PullArgument(const TLink& link, TKeep& keep) {
    const TData* value = &kNullValue;
    if (Dispatching()) {
        value = LentValue(link);
        if (!value) {
            TData& record = keep.Record();
            link.Method(link.Target, record, link.Index);
            value = &Lent(record);
        }
    }
    return value->Kind == dtBreak ? nullptr : value;
}
extern const AnsiString kNoText;
}  // namespace share_detail

// Step 1 where it needs no call, for an element's common path: the value a
// lending link gives where it lies (through a pass-through too), or null when
// the point copies or dispatch is off; the element then reads by the rule.
inline const TData* LentArgument(const TLink& link) { return share_detail::Dispatching() ? LentValue(link) : nullptr; }

// Step 1 in each reader: a value is pulled only when the link is connected,
// and used unless it is Break.
inline int32_t ReadInteger(TData& event, const TLink& link, int32_t def = 0) {
    if (link.Method) {
        TKeep keep;
        if (const TData* value = share_detail::PullArgument(link, keep)) return ToInteger(*value);
    }
    if (def != 0 || event.Kind == dtNULL) return def;
    const int32_t result = ToInteger(event);
    share_detail::Consume(event);
    return result;
}

inline AnsiString ReadString(TData& event, const TLink& link, const AnsiString& def = AnsiString()) {
    if (link.Method) {
        TKeep keep;
        if (const TData* value = share_detail::PullArgument(link, keep))
            return value->Kind == dtString ? value->StrValue : share_detail::ToStringOther(*value);
    }
    if (!def.Empty() || event.Kind == dtNULL) return def;
    AnsiString result = ToString(event);
    share_detail::Consume(event);
    return result;
}

// ReadString with an empty default, the text not copied: it lies in the
// lending element or in `keep` (a fresh one of the caller's) and stays valid
// while both do and nothing is fired.
inline const AnsiString& ReadText(TData& event, const TLink& link, TKeep& keep) {
    if (link.Method) {
        if (const TData* value = share_detail::PullArgument(link, keep)) {
            if (value->Kind == dtString) return value->StrValue;
            AnsiString& text = keep.Record().StrValue;
            text = share_detail::ToStringOther(*value);
            return text;
        }
    }
    if (event.Kind == dtNULL) return share_detail::kNoText;
    AnsiString& text = keep.Record().StrValue;
    text = ToString(event);
    share_detail::Consume(event);
    return text;
}

// ReadData's rule, the value not copied unless it comes from the event: it
// lies in the lending element, in the default or in `keep` (a fresh one of
// the caller's), with the same lifetime as ReadText's. Its Next is not part
// of the result.
inline const TData& ReadLent(TData& event, const TLink& link, const TData* def, TKeep& keep) {
    if (link.Method)
        if (const TData* value = share_detail::PullArgument(link, keep)) return *value;
    if (def && def->Kind != dtNULL) return *def;
    TData& record = keep.Record();
    record = event;
    record.Next = nullptr;
    if (event.Kind == dtNULL) event.Next = nullptr;
    share_detail::Consume(event);
    return record;
}

inline TData ReadData(TData& event, const TLink& link, const TData* def = nullptr) {
    TKeep keep;
    TData result = ReadLent(event, link, def, keep);
    result.Next = nullptr;
    return result;
}

platform::Bitmap* ReadBitmap(TData& event, const TLink& link, platform::Bitmap* def = nullptr);
TArrayAccess* ReadArray(const TLink& link);
TMatrixAccess* ReadMatrix(const TLink& link);
