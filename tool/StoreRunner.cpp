#include "tool/StoreRunner.h"

#include <cctype>

#include "app/qxMultiElement_F6B57C.h"
#include "platform/os/Cp1251.h"
#include "platform/os/Files.h"
#include "runtime/qxStrList.h"

namespace tool {

namespace {

// The container points of the training store.
constexpr uint16_t kRemember = 2;
constexpr uint16_t kPresent = 4;

TData StringValue(const std::string& text) {
    TData value;
    MakeString(AnsiString(text), value);
    return value;
}

}  // namespace

StoreRunner::StoreRunner() {
    // As the main window builds its Store container.
    container_.OnDemand = false;
    container_.SetFactory(&TClassMultiElement_F6B57C::Factory);
    container_.OnExit.resize(1);
    container_.Import.resize(0);
    schema_ = static_cast<TClassMultiElement_F6B57C*>(container_.Boundary()->Schema);
}

StoreRunner::~StoreRunner() = default;

void StoreRunner::OpenAt(const std::string& path) {
    TData value = StringValue(path);
    Fire(MakeLink<&TQXMemory::Write>(0, schema_->FilePathMemory.get()), value);
}

void StoreRunner::Remember() {
    TData one;
    MakeInteger(1, one);  // what the "Запомнить" button carries
    Enter(kRemember, one);
}

void StoreRunner::Learn(const std::string& line) {
    Remember();
    Present(line);
}

void StoreRunner::Present(const std::string& line) { Enter(kPresent, StringValue(line)); }

std::string StoreRunner::ResultText() {
    TData value;
    Pull(MakeLink<&TQXMultiElement::Export>(0, &container_), value);
    return ToString(value).Str();
}

std::vector<std::string> StoreRunner::Samples() const {
    std::vector<std::string> lines;
    for (const AnsiString& line : schema_->Samples->Lines()) lines.push_back(line.Str());
    return lines;
}

// The store's string list saves with these two steps and reports a failure
// in a message box; the tool takes the same steps and reports the failure
// itself.
bool StoreRunner::SaveAt(const std::string& path, int& error) const {
    return platform::WriteWholeFileAtomic(path, TQXStrList::JoinLines(schema_->Samples->Lines()), &error);
}

TLink StoreRunner::PresentLink() { return MakeLink<&TQXMultiElement::Enter>(kPresent, &container_); }

void StoreRunner::Enter(uint16_t index, TData value) {
    Fire(MakeLink<&TQXMultiElement::Enter>(index, &container_), value);
}

std::optional<Recognition> ParseResultText(const std::string& text) {
    constexpr std::string_view kMarker = "проц.="_cp;
    size_t digits = 0;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
    if (digits == 0 || digits > 9 || text.compare(digits, kMarker.size(), kMarker) != 0) return std::nullopt;
    return Recognition{std::stoi(text.substr(0, digits)), text.substr(digits + kMarker.size())};
}

}  // namespace tool
