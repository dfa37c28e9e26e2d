#pragma once
// The training store sub-schema in its container, driven the way the main
// window drives it: learn a line (a remember request, then the line), present
// a frame line, read the result text.

#include <string>
#include <vector>

#include "runtime/Share.h"
#include "runtime/qxMultiElement.h"

namespace bench {

class StoreHost {
public:
    StoreHost();

    void Learn(const std::string& line);
    void LearnAll(const std::vector<std::string>& lines);
    void Present(const AnsiString& line);
    // The same through bench::MeasuredFire.
    void MeasuredPresent(const AnsiString& line);
    AnsiString ResultText();
    int Recognitions() const { return recognitions_; }

    // Present's link: fires straight into the container's input 4.
    const TLink& PresentLink() const { return present_; }

private:
    void Recognised(TData& data, uint16_t index);

    TQXMultiElement container_{0};
    TLink present_;
    int recognitions_ = 0;
};

}  // namespace bench
