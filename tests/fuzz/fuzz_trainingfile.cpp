// libFuzzer target for the training file: any byte string is the content of
// "Vevidadido.dat". The training store sub-schema loads it through its string
// list, recognises a frame line against the samples, perhaps forgets and
// learns, saves over the file and a second store loads the file again. The
// lines must come back exactly, the file must hold exactly the lines each
// followed by CR LF, and the result text must name a score and a label of
// the samples. The first byte chooses what happens between load and save;
// the rest is the file. Built by scripts/fuzz.sh, outside the default build.

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "app/StoreDriver.h"
#include "platform/os/Cp1251.h"
#include "platform/os/Files.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TrainingLines.h"

using app::StoreDriver;
using storetest::Lines;

namespace {

// The folder of the training file, removed at exit.
std::unique_ptr<testsupport::TempFolder> folder;

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
}

// A folder in memory when there is one: every save flushes the disk.
void MakeFolder() {
    const char* const bases[] = {"/dev/shm", std::getenv("TMPDIR"), "/tmp"};
    for (const char* base : bases) {
        if (!base) continue;
        folder = std::make_unique<testsupport::TempFolder>(base);
        if (folder->Valid()) return;
    }
    Check(false, "no temporary folder");
}

void WriteFile(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    Check(fd >= 0, "open the input file");
    Check(::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size()), "write the input file");
    ::close(fd);
}

std::string LabelOf(const std::string& line) { return line.substr(0, line.find('=')); }

// "<score>проц.=<label>": the score of the best sample (an odd number from 1
// to 99) and that sample's label; 0 and the empty label when no sample has a
// "=" (a fresh store has split no sample yet).
void CheckResultText(const std::string& text, const Lines& samples) {
    const std::string_view middle = "проц.="_cp;
    const std::size_t digits = text.find_first_not_of("0123456789");
    Check(digits != std::string::npos && digits > 0 && digits <= 2, "the result text starts with the score");
    Check(text.compare(digits, middle.size(), middle) == 0, "the score is followed by проц.=");
    const int score = std::atoi(text.substr(0, digits).c_str());
    const std::string label = text.substr(digits + middle.size());
    bool anySample = false;
    bool labelFound = false;
    for (const std::string& line : samples) {
        if (line.find('=') == std::string::npos) continue;
        anySample = true;
        labelFound = labelFound || LabelOf(line) == label;
    }
    if (anySample) {
        Check(score % 2 == 1 && score <= 99, "the score is odd and at most 99");
        Check(labelFound, "the label is one of the samples' labels");
    } else {
        Check(score == 0 && label.empty(), "no sample: 0 and no label");
    }
}

// A frame line: the first sample as it is, or "f=" and a pattern made of
// the input's low bits.
std::string FrameLine(uint8_t flags, const Lines& loaded, std::string_view content) {
    if ((flags & 1) && !loaded.empty()) return loaded.front();
    std::string line = "f=";
    for (std::size_t i = 0; i < 99; ++i) line += content.empty() ? '1' : char('0' + (content[i % content.size()] & 1));
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    MakeFolder();
    EnableEvents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t size) {
    if (size < 1) return 0;
    const uint8_t flags = bytes[0];
    const std::string_view content(reinterpret_cast<const char*>(bytes) + 1, size - 1);
    const std::string file = folder->Path("Vevidadido.dat");
    WriteFile(file, content);

    StoreDriver store;
    store.OpenAt(file);
    const Lines loaded = store.Samples();
    for (const std::string& line : loaded)
        Check(line.find_first_of(std::string_view("\r\0", 2)) == std::string::npos, "no CR or NUL in a line");

    const std::string frame = FrameLine(flags, loaded, content);
    const bool recognisable = frame.find('=') != std::string::npos;
    store.Present(frame);
    Check(store.Recognitions() == (recognisable ? 1 : 0), "one recognition per frame with a =");
    const std::string result = store.ResultText();
    if (recognisable) CheckResultText(result, loaded);

    Lines expected = loaded;
    if (flags & 2) {
        store.ForgetAll();
        expected.clear();
    }
    if (flags & 4) {
        store.Learn(frame);
        expected.push_back(frame);
    }
    Check(store.Samples() == expected, "forget and learn change the samples as asked");

    store.SaveStore();
    const auto saved = platform::ReadWholeFile(file);
    Check(saved && *saved == storetest::FileBytes(expected), "the file holds the lines, each with CR LF");

    StoreDriver again;
    again.OpenAt(file);
    Check(again.Samples() == expected, "the saved lines load back unchanged");
    if (recognisable && !(flags & 6)) {
        again.Present(frame);
        Check(again.ResultText() == result, "the reloaded samples recognise the frame alike");
    }
    return 0;
}
