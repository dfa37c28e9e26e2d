// libFuzzer target for the expression element: any byte string is an
// expression. The first two bytes choose the settings (result type, angle
// mode, number of arguments); the arguments are wired to a value, an array,
// a matrix, a function point and the event value chain, so every form of
// argument reference is reachable. Built by scripts/fuzz.sh, outside the
// default build.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "runtime/Share.h"
#include "runtime/qxMathParse.h"

namespace {

// The neighbours the arguments are wired to.
struct Neighbours {
    // %1: a plain value.
    void Value(TData& data, uint16_t) { MakeReal(2.5, data); }
    // %2: an array of three items; missing indices answer false.
    void Array(TData& data, uint16_t) { MakeArray(array.get(), data); }
    bool GetItem(TData& index, TData& item) {
        const int32_t i = ToInteger(index);
        if (i < 0 || i > 2) return false;
        MakeInteger(10 * i, item);
        return true;
    }
    int32_t Count() { return 3; }
    // %3: a matrix whose cells off a 4 x 4 square are empty.
    void Matrix(TData& data, uint16_t) { MakeMatrix(&matrix, data); }
    // %4: a function point; negative arguments give NULL, others their square,
    // and 13 signals an error the way a neighbour does.
    void Function(TData& data, uint16_t) {
        const double x = ToReal(data);
        if (x < 0) {
            MakeNull(data);
        } else if (x == 13) {
            MakeNull(data);
            data.StrValue = "MathParse Exception";
            data.IntValue = 1;
        } else {
            MakeReal(x * x, data);
        }
    }
    void Result(TData& data, uint16_t) { lastKind = data.Kind; }
    void Error(TData& data, uint16_t) { lastKind = data.Kind; }

    std::unique_ptr<TArrayAccess> array =
        MakeArrayAccess<nullptr, &Neighbours::GetItem, &Neighbours::Count, nullptr>(this);
    TMatrixAccess matrix{nullptr, [](void*, int32_t x, int32_t y, TData& cell) {
                             if (x >= 0 && x < 4 && y >= 0 && y < 4) MakeInteger(x * 4 + y, cell);
                         }};
    uint8_t lastKind = 0;
};

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t size) {
    if (size < 2) return 0;
    EnableEvents();
    Neighbours n;
    TQXMathParse parse;
    const int32_t count = bytes[1] % 6;  // %5 stays unconnected: the event chain feeds it
    parse.SetArgumentCount(count);
    parse.SetExpression(AnsiString(std::string_view(reinterpret_cast<const char*>(bytes) + 2, size - 2)));
    parse.ResultType = bytes[0] & 1;
    parse.SetDefault((bytes[0] >> 2) & 7);
    parse.SetAngleMode((bytes[0] >> 1) & 1);
    const TLink links[] = {MakeLink<&Neighbours::Value>(0, &n), MakeLink<&Neighbours::Array>(0, &n),
                           MakeLink<&Neighbours::Matrix>(0, &n), MakeLink<&Neighbours::Function>(0, &n)};
    for (int32_t k = 0; k < count && k < 4; ++k)
        if (!(bytes[0] & (0x20 << (k % 3)))) parse.Argument[std::size_t(k)] = links[k];
    parse.OnResult = MakeLink<&Neighbours::Result>(0, &n);
    parse.OnError = MakeLink<&Neighbours::Error>(0, &n);

    // Twice, so that %0 sees both a fresh and a previous result.
    for (int round = 0; round < 2; ++round) {
        TData third;
        MakeString("7", third);
        TData second;
        MakeReal(-1.5, second);
        second.Next = &third;
        TData event;
        MakeInteger(3, event);
        event.Next = &second;
        n.lastKind = 0xFF;
        Fire(MakeLink<&TQXMathParse::Calc>(0, &parse), event);
        const int16_t kind = parse.ErrorKind();
        Check(kind >= -1 && kind <= 1);
        if (kind == -1) {
            Check(parse.Position() == -1);
            Check(n.lastKind == (parse.ResultType == 0 ? dtInteger : dtReal));
        } else {
            Check(parse.Position() >= 0 && std::size_t(parse.Position()) <= size - 2);
            Check(n.lastKind == dtInteger);
        }
    }
    return 0;
}
