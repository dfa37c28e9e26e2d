/*
 * Drives one container through links: input 2 announces that the next line is to be learned, input
 * 4 takes the line, and export 0 is pulled for the text. Whatever leaves exit 0 raises the
 * recognition count.
 */
#include "bench/StoreHost.h"

#include "app/qxMultiElement_F6B57C.h"
#include "bench/Measured.h"

namespace bench {

StoreHost::StoreHost() {
    container_.OnDemand = false;
    container_.SetFactory(&TClassMultiElement_F6B57C::Factory);
    container_.OnExit.resize(1);
    // This link and present_ hold raw addresses, so the host must stay where it was constructed.
    container_.OnExit[0] = MakeLink<&StoreHost::Recognised>(0, this);
    present_ = MakeLink<&TQXMultiElement::Enter>(4, &container_);
}

void StoreHost::Learn(const std::string& line) {
    FireInteger(MakeLink<&TQXMultiElement::Enter>(2, &container_), 1);  // "Запомнить"
    Present(AnsiString(line));
}

void StoreHost::LearnAll(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) Learn(line);
}

void StoreHost::Present(const AnsiString& line) { FireString(present_, line); }

void StoreHost::MeasuredPresent(const AnsiString& line) {
    TData value;
    // The string is made before MeasuredFire, which keeps its cost out of the measured call.
    MakeString(line, value);
    MeasuredFire(present_, value);
}

AnsiString StoreHost::ResultText() {
    TData value;
    Pull(MakeLink<&TQXMultiElement::Export>(0, &container_), value);
    return ToString(value);
}

void StoreHost::Recognised(TData&, uint16_t) { ++recognitions_; }

}  // namespace bench
