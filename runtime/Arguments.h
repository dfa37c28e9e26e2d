#pragma once
// Reading an argument: the data point, else the default, else the event's
// value (which is then used up). Every element call reads a few arguments,
// so the common readers are inline. A borrowed value is read where it lies;
// a record for a pulled value (`keep`, one of the caller's) is made only when
// a point copies its value or a reader converts it.

#include <optional>

#include "runtime/Conversions.h"
#include "runtime/Links.h"

namespace share_detail {
// The event's value becomes the next value of its chain.
void TakeNext(TData& event);
// Step 4 of the reading rule: the event's value is used up.
inline void Consume(TData& event) {
    if (event.Next) TakeNext(event);
    else event.Kind = dtNULL;
}

extern const TData kNullValue;

// The caller's record, a fresh NULL value when first asked for.
inline TData& Record(std::optional<TData>& keep) { return keep ? *keep : keep.emplace(); }

// Step 1 for a point that makes its value on each call: the value pulled
// into `keep`. Out of line, so that readers inline only the borrowed path.
const TData* PullIntoRecord(const TLink& link, std::optional<TData>& keep);

// Step 1: the value a connected link gives, borrowed where it lies or pulled
// into `keep`, or null when it gives Break. Before dispatch is switched on,
// the value is NULL.
inline const TData* PullArgument(const TLink& link, std::optional<TData>& keep) {
    const TData* value = &kNullValue;
    if (Dispatching()) {
        value = BorrowedAt(link);
        if (!value) value = PullIntoRecord(link, keep);
    }
    return value->Kind == dtBreak ? nullptr : value;
}

// Step 1 where no record is kept: the value borrowed where it lies (NULL
// before dispatch is switched on), or null when the point has to be called.
inline const TData* BorrowArgument(const TLink& link) { return Dispatching() ? BorrowedAt(link) : &kNullValue; }
// Step 1 for a called point, out of line: its value as an Integer, nothing
// for Break.
std::optional<int32_t> PullCalledInteger(const TLink& link);
// Step 1 for a called point, out of line: its value written into `to` (Next
// cleared); false for Break, `to` then unchanged.
bool PullCalledInto(TData& to, const TLink& link);

extern const AnsiString kNoText;
}  // namespace share_detail

// Step 1 in each reader: a value is pulled only when the link is connected,
// and used unless it is Break.
inline int32_t ReadInteger(TData& event, const TLink& link, int32_t def = 0) {
    if (link.Method) {
        if (const TData* value = share_detail::BorrowArgument(link)) {
            if (value->Kind != dtBreak) return ToInteger(*value);
        } else if (const std::optional<int32_t> value = share_detail::PullCalledInteger(link)) {
            return *value;
        }
    }
    if (def != 0 || event.Kind == dtNULL) return def;
    const int32_t result = ToInteger(event);
    share_detail::Consume(event);
    return result;
}

inline AnsiString ReadString(TData& event, const TLink& link, const AnsiString& def = AnsiString()) {
    if (link.Method) {
        std::optional<TData> keep;
        if (const TData* value = share_detail::PullArgument(link, keep))
            return value->Kind == dtString ? value->StrValue : share_detail::ToStringOther(*value);
    }
    if (!def.Empty() || event.Kind == dtNULL) return def;
    AnsiString result = ToString(event);
    share_detail::Consume(event);
    return result;
}

namespace share_detail {
// ReadText for a point that is called, a value that is not a text or the
// event's value: the text made into `scratch`. Out of line.
const AnsiString& MakeText(TData& event, const TLink& link, AnsiString& scratch);
}  // namespace share_detail

// ReadString with an empty default, the text not copied: a borrowed text is
// read where it lies, any other is made into `scratch` (a fresh one of the
// caller's). It stays valid while both do and nothing is fired.
inline const AnsiString& ReadText(TData& event, const TLink& link, AnsiString& scratch) {
    if (link.Method && share_detail::Dispatching())
        if (const TData* value = BorrowedAt(link); value && value->Kind == dtString) return value->StrValue;
    return share_detail::MakeText(event, link, scratch);
}

// ReadData's rule, the value not copied unless it comes from the event: it
// lies in the element it is borrowed from, in the default or in `keep` (a fresh one of
// the caller's), with the same lifetime as ReadText's. Its Next is not part
// of the result.
inline const TData& ReadBorrowed(TData& event, const TLink& link, const TData* def, std::optional<TData>& keep) {
    if (link.Method)
        if (const TData* value = share_detail::PullArgument(link, keep)) return *value;
    if (def && def->Kind != dtNULL) return *def;
    TData& record = share_detail::Record(keep);
    record = event;
    record.Next = nullptr;
    if (event.Kind == dtNULL) event.Next = nullptr;
    share_detail::Consume(event);
    return record;
}

// ReadData's rule written straight into `to` (Next cleared): one copy, the
// text assigned last so that letting the old one go is the last step.
inline void ReadInto(TData& to, TData& event, const TLink& link, const TData* def = nullptr) {
    const TData* value = def && def->Kind != dtNULL ? def : nullptr;
    if (link.Method) {
        if (const TData* pulled = share_detail::BorrowArgument(link)) {
            if (pulled->Kind != dtBreak) value = pulled;
        } else if (share_detail::PullCalledInto(to, link)) {
            return;
        }
    }
    if (!value) {
        CopyAllButText(to, event);
        to.StrValue = event.StrValue;
        if (event.Kind == dtNULL) event.Next = nullptr;
        share_detail::Consume(event);
        return;
    }
    CopyAllButText(to, *value);
    to.StrValue = value->StrValue;
}

inline TData ReadData(TData& event, const TLink& link, const TData* def = nullptr) {
    TData result;
    ReadInto(result, event, link, def);
    return result;
}

platform::Bitmap* ReadBitmap(TData& event, const TLink& link, platform::Bitmap* def = nullptr);
TArrayAccess* ReadArray(const TLink& link);
TMatrixAccess* ReadMatrix(const TLink& link);
