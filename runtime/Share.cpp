/*
 * Gets typed values out of the records that links deliver, converts between integers, strings and
 * reals, and keeps the state that elements share. The readers pull through a link and go by the
 * Kind that comes back; the conversions choose by Kind too and give a fixed fallback, not an
 * error, for kinds they don't handle. Start handlers are collected first, then run and dropped by
 * RunStartHandlers, which marks the program started. The string routines count bytes from 1, and
 * position 0 means not found.
 */
#include "runtime/Share.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "platform/os/Cp1251.h"
#include "platform/os/ScreenDpi.h"

// ---------------------------------------------------------------------------
// Process-wide state: the dispatch slots, the start handler list, the unique
// number counter, the cached screen resolution and what the program gives
// the runtime (its message boxes, its GUI thread) live here and only here.

namespace share_detail {
std::atomic<bool> gEventsEnabled = false;
const AnsiString kNoText;
}  // namespace share_detail

namespace {
std::vector<TMethod> gStartHandlers;
bool gStarted = false;
int32_t gIdCounter = 0;
// 0 means not asked yet; PointsToHeight fills it on first use.
int32_t gLogPixelsY = 0;
TMessageBox gMessageBox = nullptr;
platform::GuiThread* gGuiThread = nullptr;
}  // namespace

bool EventsEnabled() { return share_detail::Dispatching(); }
// Relaxed order carries the flag alone: a thread that sees it set may not rely on seeing other
// data written before it.
void EnableEvents() { share_detail::gEventsEnabled.store(true, std::memory_order_relaxed); }
void DisableEvents() { share_detail::gEventsEnabled.store(false, std::memory_order_relaxed); }

int32_t PullInteger(const TLink& link) {
    TData value;
    Pull(link, value);
    return ToInteger(value);
}

// ---------------------------------------------------------------------------
// Reading arguments

void share_detail::TakeNext(TData& event) { event = *event.Next; }

// A connected link decides first: a bitmap is returned, and any other kind gives null without
// trying the default. Only dtBreak falls through to `def`, and then to the event.
platform::Bitmap* ReadBitmap(TData& event, const TLink& link, platform::Bitmap* def) {
    if (link.Method) {
        TData pulled;
        Pull(link, pulled);
        if (pulled.Kind != dtBreak)
            return pulled.Kind == dtBitmap ? static_cast<platform::Bitmap*>(pulled.Ref) : nullptr;
    }
    if (def) return def;
    if (event.Kind != dtBitmap) return nullptr;
    // The pointer is read out before Consume gets the record. The event is consumed only here, so
    // a bitmap from the link or the default leaves it for the next reader.
    auto* result = static_cast<platform::Bitmap*>(event.Ref);
    share_detail::Consume(event);
    return result;
}

// Has no default and never looks at the event. Ref shares its storage with RealValue, so Kind must
// be checked before the pointer is used; the caller does not own the result.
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

// ---------------------------------------------------------------------------
// Conversions

int32_t StrToInt(std::string_view text) {
    // Reads one optional sign and then digits up to the first other byte: "12ab" gives 12, while
    // "ab", " 5" and an empty text give 0.
    std::size_t pos = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        pos = 1;
    }
    // Unsigned, so that a long numeral wraps instead of overflowing: "4294967297" gives 1.
    uint32_t value = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos)
        value = value * 10u + uint32_t(text[pos] - '0');
    // Negated while still unsigned, so "-2147483648" reaches the lowest int32_t without signed
    // overflow.
    if (negative) value = 0u - value;
    return static_cast<int32_t>(value);
}

// Bytes that are not a digit, a point or an E are skipped, so "1 234.5" reads as 1234.5. A minus
// counts only as the first byte; a second point or an exponent ends the reading.
double StrToReal(std::string_view text) {
    // Gather a canonical numeral, then let the C library round it correctly.
    std::string numeral;
    std::size_t pos = 0;
    if (!text.empty() && text[0] == '-') {
        numeral.push_back('-');
        pos = 1;
    }
    bool point = false;
    bool digits = false;
    int32_t exponent = 0;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c >= '0' && c <= '9') {
            numeral.push_back(c);
            digits = true;
        } else if (c == '.') {
            if (point) break;
            point = true;
            numeral.push_back('.');
        } else if (c == 'E' || c == 'e') {
            exponent = StrToInt(text.substr(pos + 1));
            break;
        }
    }
    // A text without digits, such as "-" or "e5", is 0 whatever its exponent.
    if (!digits) return 0.0;
    numeral += 'e';
    numeral += std::to_string(exponent);
    return std::strtod(numeral.c_str(), nullptr);
}

AnsiString IntToStr(int32_t value) {
    char digits[16];
    // The longest value, "-2147483648", takes 11 bytes, so the buffer always suffices. to_chars
    // writes no terminating zero; the length comes from its end pointer.
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    return AnsiString(std::string_view(digits, std::size_t(end.ptr - digits)));
}

AnsiString RealToStr(double value) {
    if (std::isnan(value)) return AnsiString("NAN");
    if (std::isinf(value)) return AnsiString(value < 0 ? "-INF" : "INF");
    // Negative zero compares equal too, so it loses its sign here.
    if (value == 0) return AnsiString("0");

    // 15 significant digits, correctly rounded, then laid out positionally.
    char buf[40];
    // 1234.5 becomes "1.23450000000000e+03": the digits are gathered as "123450000000000" and the
    // exponent is 3.
    std::snprintf(buf, sizeof buf, "%.14e", value);
    std::string_view s(buf);
    const bool negative = s[0] == '-';
    if (negative) s.remove_prefix(1);
    std::string digits;
    digits += s[0];
    digits += s.substr(2, 14);
    // Searched in `buf`, not in `s`, because the offset is added to `buf` and `s` may have dropped
    // the sign.
    const int exponent = std::atoi(buf + std::string_view(buf).find('e') + 1);

    std::string intPart;
    std::string fracPart;
    if (exponent >= 0) {
        // From exponent 14 on, all 15 digits belong to the integer part, and zeros fill the rest:
        // 1e20 gets six of them.
        if (exponent + 1 >= int(digits.size())) {
            intPart = digits + std::string(exponent + 1 - digits.size(), '0');
        } else {
            // With exponent 3 the first four digits, "1234", are the integer part; the rest loses
            // its trailing zeros below and leaves "5".
            intPart = digits.substr(0, exponent + 1);
            fracPart = digits.substr(exponent + 1);
        }
    } else {
        intPart = "0";
        // 0.05 has exponent -2, so one zero goes before its digits.
        fracPart = std::string(-exponent - 1, '0') + digits;
    }
    while (!fracPart.empty() && fracPart.back() == '0') fracPart.pop_back();

    std::string out;
    if (negative) out += '-';
    out += intPart;
    if (!fracPart.empty()) out += '.' + fracPart;
    return AnsiString(out);
}

int32_t RoundToInt(double value) {
    if (std::isnan(value)) return 0;
    // 2.5 gives 2 and 3.5 gives 4.
    const double r = std::nearbyint(value);  // default mode: halves to even
    // Converting a value outside the int64_t range is undefined, so such values and the infinities
    // give 0 first.
    if (r >= 9.2233720368547758e18 || r < -9.2233720368547758e18) return 0;
    // Keeps the low 32 bits: 4294967297.0 gives 1.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(r)));
}

// Strings are cut at the point but reals are rounded: "2.7" gives 2, the real 2.7 gives 3.
int32_t share_detail::ToIntegerOther(const TData& data) {
    switch (data.Kind) {
    case dtInteger: return data.IntValue;
    case dtString: return StrToInt(data.StrValue);
    case dtReal: return RoundToInt(data.RealValue);
    default: return 0;
    }
}

AnsiString share_detail::ToStringOther(const TData& data) {
    switch (data.Kind) {
    case dtInteger: return IntToStr(data.IntValue);
    case dtString: return data.StrValue;
    case dtReal: return RealToStr(data.RealValue);
    default: return AnsiString();
    }
}

double ToReal(const TData& data) {
    switch (data.Kind) {
    case dtInteger: return data.IntValue;
    case dtString: return StrToReal(data.StrValue);
    case dtReal: return data.RealValue;
    default: return 0.0;
    }
}

// Returns -1 for "no index", since 0 is a valid one.
int32_t ToIndex(const TData& data) {
    switch (data.Kind) {
    case dtInteger: return data.IntValue;
    case dtString: {
        const std::string_view text = data.StrValue;
        if (text.empty()) return -1;
        const int32_t value = StrToInt(text);
        // StrToInt gives 0 for unreadable text as well, so a zero counts only if the text starts
        // with '0': "0" gives 0, "abc" and "-0" give -1.
        if (value == 0 && text[0] != '0') return -1;
        return value;
    }
    case dtReal: return RoundToInt(data.RealValue);
    default: return -1;
    }
}

// Only the integer 0 is false; null, an empty string and the real 0.0 are all true.
bool IsTrue(const TData& data) { return !(data.Kind == dtInteger && data.IntValue == 0); }

bool IsNull(const TData& data) { return data.Kind == dtNULL; }

// ---------------------------------------------------------------------------
// Method references, start handlers, counters

intptr_t CallIfAssigned(const TIntMethod2& method, intptr_t a, intptr_t b) {
    return method.Fn ? method.Fn(method.Self, a, b) : 0;
}

void AddStartHandler(TMethod handler) { gStartHandlers.push_back(handler); }

void RemoveStartHandler(TMethod handler) {
    // Emptied in place, not erased: a walk in progress keeps its positions.
    for (TMethod& entry : gStartHandlers)
        if (entry.Fn == handler.Fn && entry.Self == handler.Self) entry = TMethod{};
}

void RunStartHandlers() {
    // By position: a handler added during the walk runs in the same walk.
    for (std::size_t i = 0; i < gStartHandlers.size(); ++i) {
        // Copied, because a handler that adds another may make the vector move its entries during
        // the call.
        const TMethod handler = gStartHandlers[i];
        if (handler) handler();
    }
    gStartHandlers.clear();
    // Set after the walk, so Started() does not turn true on this account while handlers still
    // run.
    gStarted = true;
}

bool Started() { return gStarted; }
void SetStarted(bool started) { gStarted = started; }

void NextId(int32_t& id) {
    // A variable that already has a number keeps it, so repeated calls are harmless.
    if (id == 0) id = ++gIdCounter;
}

// ---------------------------------------------------------------------------
// String routines

AnsiString GetToken(AnsiString& text, char separator) {
    const std::string_view all = text;
    const std::size_t at = all.find(separator);
    if (at == std::string_view::npos) {
        AnsiString whole = text;
        text = AnsiString();
        return whole;
    }
    // `all` views the bytes of `text`, so the token is copied out before `text` is replaced.
    // "a;b;c" gives "a" and leaves "b;c".
    AnsiString token(all.substr(0, at));
    text = AnsiString(all.substr(at + 1));
    return token;
}

int32_t PosFrom(std::string_view sub, std::string_view text, int32_t start) {
    if (sub.empty() || start < 1) {
        if (sub.empty()) return 0;
        start = 1;
    }
    // A start just past the end is allowed and finds nothing; further out, find would also fail,
    // but this returns early.
    if (std::size_t(start - 1) > text.size()) return 0;
    const std::size_t at = text.find(sub, std::size_t(start - 1));
    return at == std::string_view::npos ? 0 : int32_t(at + 1);
}

void ReplaceAll(AnsiString& text, std::string_view from, std::string_view to, TPositionFilter filter) {
    // An empty `from` would match at every position.
    if (from.empty()) return;
    std::string work(text.View());
    std::size_t at = work.find(from);
    bool changed = false;
    while (at != std::string::npos) {
        if (!filter.Fn || filter.Fn(filter.Self, int32_t(at + 1))) {
            work.replace(at, from.size(), to);
            changed = true;
            // Going on after the inserted text keeps a `to` that contains `from`, as in "a" to
            // "aa", from being replaced again without end.
            at = work.find(from, at + to.size());
        } else {
            at = work.find(from, at + 1);
        }
    }
    if (changed) text = AnsiString(work);
}

void DebugMessage(std::string_view text) { ShowMessageBox(text, "String-Debug"); }

// ---------------------------------------------------------------------------
// What the program gives the runtime

void SetMessageBox(TMessageBox box) { gMessageBox = box; }

void ShowMessageBox(std::string_view text, std::string_view caption) {
    if (gMessageBox) {
        gMessageBox(text, caption);
        return;
    }
    const std::string line = platform::cp1251::ToUtf8(caption) + ": " + platform::cp1251::ToUtf8(text) + "\n";
    std::fputs(line.c_str(), stderr);
}

void SetGuiThread(platform::GuiThread* gui) { gGuiThread = gui; }
platform::GuiThread* GuiThreadOfProgram() { return gGuiThread; }

// ---------------------------------------------------------------------------
// Fonts

TFontRec MakeFont(const AnsiString& name, uint8_t size, uint8_t style, uint32_t color, uint8_t charSet) {
    return TFontRec{name, size, style, color, charSet};
}

int32_t PointsToHeight(int32_t points) {
    // Asked once and kept, so a later change of resolution has no effect on the heights.
    if (gLogPixelsY == 0) gLogPixelsY = platform::ScreenDotsPerInch();
    // Adding 36, half of 72, rounds to the nearest pixel: 10 points at 96 dpi give 996 / -72 =
    // -13. In Windows fonts a negative height means the character height without internal leading.
    return (points * gLogPixelsY + 36) / -72;
}
