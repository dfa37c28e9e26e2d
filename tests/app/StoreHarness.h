#pragma once
// One training store sub-schema in its container, driven through its five
// inputs the way the main window drives `Store`, and read back through its
// ResultText value point and its string list. Shared by the store's tests,
// the reliability tests and the training file fuzz target, so it uses no
// test framework.

#include <string>
#include <vector>

#include "app/qxMultiElement_F6B57C.h"
#include "runtime/Share.h"
#include "runtime/qxMultiElement.h"

namespace storetest {

using Lines = std::vector<std::string>;

// Counts OnRecognised and keeps the type of the last value.
struct RecognisedCounter {
    int fired = 0;
    uint8_t lastKind = 0xFF;
    void Take(TData& data, uint16_t) {
        ++fired;
        lastKind = data.Kind & ~kForwardFlag;
    }
};

class StoreHarness {
public:
    StoreHarness() {
        container.OnDemand = false;
        container.SetFactory(&TClassMultiElement_F6B57C::Factory);
        container.OnExit.resize(1);
        container.OnExit[0] = MakeLink<&RecognisedCounter::Take>(0, &recognised);
        schema = static_cast<TClassMultiElement_F6B57C*>(container.Boundary()->Schema);
    }
    StoreHarness(const StoreHarness&) = delete;
    StoreHarness& operator=(const StoreHarness&) = delete;

    void Enter(uint16_t i, TData value) { Fire(MakeLink<&TQXMultiElement::Enter>(i, &container), value); }
    void OpenStore() { Enter(0, TData()); }
    void ForgetAll() { Enter(1, TData()); }
    void Remember() {
        TData one;
        MakeInteger(1, one);  // what "Запомнить" carries
        Enter(2, one);
    }
    void SaveStore() { Enter(3, TData()); }
    void Present(const std::string& line) {
        TData value;
        MakeString(AnsiString(line), value);
        Enter(4, value);
    }
    void Learn(const std::string& line) {
        Remember();
        Present(line);
    }
    // OpenStore with `path` in place of the program folder's file: the path
    // goes where OpenStore puts the one it builds, and the store loads it.
    void OpenAt(const std::string& path) {
        TData value;
        MakeString(AnsiString(path), value);
        Fire(MakeLink<&TQXMemory::Write>(0, schema->FilePathMemory.get()), value);
    }
    std::string ResultText() {
        TData value;
        Pull(MakeLink<&TQXMultiElement::Export>(0, &container), value);
        return ToString(value).Str();
    }
    Lines Samples() const {
        Lines lines;
        for (const AnsiString& l : schema->Samples->Lines()) lines.push_back(l.Str());
        return lines;
    }

    TQXMultiElement container{0};
    TClassMultiElement_F6B57C* schema = nullptr;
    RecognisedCounter recognised;
};

// The bytes a save of `lines` writes: every line followed by CR LF.
inline std::string FileBytes(const Lines& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

}  // namespace storetest
