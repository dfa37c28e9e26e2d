#include "runtime/Arguments.h"

#include "runtime/ArrayAccess.h"

const AnsiString share_detail::kNoText;
const TData share_detail::kNullValue{};

void share_detail::TakeNext(TData& event) { event = *event.Next; }

const TData* share_detail::PullIntoRecord(const TLink& link, std::optional<TData>& keep) {
    TData& record = Record(keep);
    link.Method(link.Target, record, link.Index);
    return &Viewed(record);
}

const AnsiString& share_detail::MakeText(TData& event, const TLink& link, AnsiString& scratch) {
    if (link.Method) {
        std::optional<TData> keep;
        if (const TData* value = PullArgument(link, keep)) {
            scratch = value->Kind == dtString ? value->StrValue : ToStringOther(*value);
            return scratch;
        }
    }
    if (event.Kind == dtNULL) return kNoText;
    scratch = ToString(event);
    Consume(event);
    return scratch;
}

std::optional<int32_t> share_detail::PullCalledInteger(const TLink& link) {
    TData record;
    link.Method(link.Target, record, link.Index);
    const TData& value = Viewed(record);
    if (value.Kind == dtBreak) return std::nullopt;
    return ToInteger(value);
}

bool share_detail::PullCalledInto(TData& to, const TLink& link) {
    TData record;
    link.Method(link.Target, record, link.Index);
    const TData& value = Viewed(record);
    if (value.Kind == dtBreak) return false;
    CopyAllButText(to, value);
    to.StrValue = value.StrValue;
    return true;
}

platform::Bitmap* ReadBitmap(TData& event, const TLink& link, platform::Bitmap* def) {
    if (link.Method) {
        TData pulled;
        Pull(link, pulled);
        if (pulled.Kind != dtBreak)
            return pulled.Kind == dtBitmap ? static_cast<platform::Bitmap*>(pulled.Ref) : nullptr;
    }
    if (def) return def;
    if (event.Kind != dtBitmap) return nullptr;
    auto* result = static_cast<platform::Bitmap*>(event.Ref);
    share_detail::Consume(event);
    return result;
}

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
