/*
 * Reads arguments from a linked point or from the incoming event. A point's method fills a record
 * with a value of its own or with a view, which refers to a value held elsewhere. A dtBreak from
 * the point means it gives nothing; the text and bitmap readers then turn to the event and consume
 * what they take from it.
 */
#include "runtime/Arguments.h"

#include "runtime/ArrayAccess.h"

// MakeText returns a reference, so its answer for "no text" must outlive the call.
const AnsiString share_detail::kNoText;
const TData share_detail::kNullValue{};

void share_detail::TakeNext(TData& event) { event = *event.Next; }

// The result may point into `keep`, so the caller holds on to `keep` while using it.
const TData* share_detail::PullIntoRecord(const TLink& link, std::optional<TData>& keep) {
    TData& record = Record(keep);
    link.Method(link.Target, record, link.Index);
    return &Viewed(record);
}

// A text read where it lies when it is one, else made into `scratch`; null
// for Break.
static const AnsiString* TextOf(const TData& value, AnsiString& scratch) {
    if (value.Kind == dtBreak) return nullptr;
    if (value.Kind == dtString) return &value.StrValue;
    scratch = share_detail::ToStringOther(value);
    return &scratch;
}

// The result may lie in `scratch`, which must therefore outlive its use.
const AnsiString& share_detail::MakeText(TData& event, const TLink& link, AnsiString& scratch) {
    if (link.Method) {
        // Outside dispatching, neither the point is called nor the event consumed.
        if (!Dispatching()) return kNoText;
        if (const TData* value = BorrowedAt(link)) {
            if (const AnsiString* text = TextOf(*value, scratch)) return *text;
        } else {
            // A called point: a view's text lies where it is viewed, a
            // value of the record's own is moved out of it.
            TData record;
            link.Method(link.Target, record, link.Index);
            if (record.Kind == kViewKind) {
                if (const AnsiString* text = TextOf(*static_cast<const TData*>(record.Ref), scratch)) return *text;
            } else if (record.Kind == dtString) {
                // Moved out because `record` ends with this block.
                scratch = std::move(record.StrValue);
                return scratch;
            } else if (record.Kind != dtBreak) {
                scratch = ToStringOther(record);
                return scratch;
            }
        }
    }
    // Reached without a link or after a Break.
    if (event.Kind == dtNULL) return kNoText;
    scratch = ToString(event);
    Consume(event);
    return scratch;
}

// An empty result stands for Break, so the caller can tell it from a real 0.
std::optional<int32_t> share_detail::PullCalledInteger(const TLink& link) {
    TData record;
    link.Method(link.Target, record, link.Index);
    const TData& value = Viewed(record);
    if (value.Kind == dtBreak) return std::nullopt;
    return ToInteger(value);
}

// On Break `to` stays untouched and the result is false.
bool share_detail::PullCalledInto(TData& to, const TLink& link) {
    TData record;
    link.Method(link.Target, record, link.Index);
    const TData& value = Viewed(record);
    if (value.Kind == dtBreak) return false;
    CopyAllButText(to, value);
    to.StrValue = value.StrValue;
    return true;
}

// The order is link, default, event. A point that gives another kind ends the search with null;
// only Break lets the default have its turn.
platform::Bitmap* ReadBitmap(TData& event, const TLink& link, platform::Bitmap* def) {
    if (link.Method) {
        TData pulled;
        Pull(link, pulled);
        if (pulled.Kind != dtBreak)
            return pulled.Kind == dtBitmap ? static_cast<platform::Bitmap*>(pulled.Ref) : nullptr;
    }
    if (def) return def;
    // An event of another kind is left unconsumed.
    if (event.Kind != dtBitmap) return nullptr;
    auto* result = static_cast<platform::Bitmap*>(event.Ref);
    share_detail::Consume(event);
    return result;
}

// There is no fallback to an event: no link, Break and any other kind all give null.
TArrayAccess* ReadArray(const TLink& link) {
    if (!link.Method) return nullptr;
    TData value;
    Pull(link, value);
    return value.Kind == dtArray ? static_cast<TArrayAccess*>(value.Ref) : nullptr;
}

TMatrixAccess* ReadMatrix(const TLink& link) {
    if (!link.Method) return nullptr;
    TData value;
    Pull(link, value);
    return value.Kind == dtMatrix ? static_cast<TMatrixAccess*>(value.Ref) : nullptr;
}
