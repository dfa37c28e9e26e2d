/*
 * Drives a training store by firing links at the points of its container, and reads the outcome
 * back. Inputs go through Enter or the prepared Present link, and recognitions come back through
 * the OnRecognised exit to a counter. Samples, FilePath and SaveAt go past the container to the
 * schema itself, by the pointer taken in the constructor.
 */
#include "app/StoreDriver.h"

#include <cctype>

#include "app/SubSchemaContainer.h"
#include "platform/os/Cp1251.h"
#include "platform/os/Files.h"
#include "runtime/qxStrList.h"

namespace app {

StoreDriver::StoreDriver() {
    // As the main window builds its Store container, with OnRecognised
    // counted here instead of shown by the result label.
    HoldSubSchema<Schema>(container_);
    container_.OnExit[Schema::OnRecognised] = MakeLink<&StoreDriver::Recognised>(0, this);
    // Needs the schema already built, which HoldSubSchema arranges by turning OnDemand off. The
    // driver does not own what this points to.
    schema_ = static_cast<Schema*>(container_.Boundary()->Schema);
    present_ = MakeLink<&TQXMultiElement::Enter>(Schema::Present, &container_);
}

StoreDriver::~StoreDriver() = default;

void StoreDriver::OpenStore() { Enter(Schema::OpenStore, TData()); }

void StoreDriver::ForgetAll() { Enter(Schema::ForgetAll, TData()); }

void StoreDriver::Remember() {
    Enter(Schema::Remember, IntegerValue(1));  // what the "Запомнить" button carries
}

void StoreDriver::SaveStore() { Enter(Schema::SaveStore, TData()); }

void StoreDriver::Present(const AnsiString& line) {
    TData value = StringValue(line);
    Fire(present_, value);
}

void StoreDriver::Learn(const std::string& line) {
    // The request holds for the next line alone, so it is fired anew before each line; without it
    // Present would recognise the line instead of learning it.
    Remember();
    Present(line);
}

void StoreDriver::LearnAll(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) Learn(line);
}

void StoreDriver::OpenAt(const std::string& path) { OpenStoreAt(*schema_, path); }

// The store's string list saves with these two steps and reports a failure
// in a message box; this takes the same steps and returns the failure.
platform::Result<void, int> StoreDriver::SaveAt(const std::string& path) const {
    return platform::ReplaceFileKeepingBackup(path, TQXStrList::JoinLines(schema_->Samples->Lines()));
}

std::string StoreDriver::ResultText() {
    TData value;
    Pull(MakeLink<&TQXMultiElement::Export>(Schema::ResultText, &container_), value);
    return ToString(value).Str();
}

std::vector<std::string> StoreDriver::Samples() const {
    std::vector<std::string> lines;
    for (const AnsiString& line : schema_->Samples->Lines()) lines.push_back(line.Str());
    return lines;
}

std::string StoreDriver::FilePath() {
    TData path;
    schema_->FilePathMemory->Value(path, 0);
    return ToString(path).Str();
}

void StoreDriver::Enter(Schema::EnterPoint point, TData value) {
    Fire(MakeLink<&TQXMultiElement::Enter>(point, &container_), value);
}

void StoreDriver::Recognised(TData& data, uint16_t) {
    ++recognitions_;
    lastRecognisedType_ = data.Type();
}

void OpenStoreAt(TClassMultiElement_F6B57C& store, const std::string& path) {
    TData value = StringValue(AnsiString(path));
    // No separate load is fired: the store loads in answer to this write.
    Fire(MakeLink<&TQXMemory::Write>(0, store.FilePathMemory.get()), value);
}

std::optional<Recognition> ParseResultText(const std::string& text) {
    constexpr std::string_view kMarker = "проц.="_cp;
    size_t digits = 0;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
    // Nine digits at most keep std::stoi within an int. "87проц.=A" gives score 87 and label "A";
    // a text with no digits in front or another marker gives nothing, while an empty label is
    // accepted.
    if (digits == 0 || digits > 9 || text.compare(digits, kMarker.size(), kMarker) != 0) return std::nullopt;
    return Recognition{std::stoi(text.substr(0, digits)), text.substr(digits + kMarker.size())};
}

}  // namespace app
