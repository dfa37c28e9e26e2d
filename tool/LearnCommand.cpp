#include "tool/LearnCommand.h"

#include <array>
#include <cstring>

#include "platform/os/Cp1251.h"
#include "tool/CommandLine.h"
#include "tool/EventScope.h"
#include "tool/FrameSource.h"
#include "tool/HeadlessPipeline.h"
#include "tool/ToolMain.h"
#include "tool/ToolText.h"
#include "tool/TrainingFile.h"

namespace tool {

namespace {

constexpr std::string_view kThreshold = "--threshold";
constexpr std::string_view kEvery = "--every";
constexpr std::string_view kFirst = "--first";
constexpr std::string_view kLast = "--last";
constexpr std::string_view kDryRun = "--dry-run";
constexpr std::array<std::string_view, 4> kOptions = {kThreshold, kEvery, kFirst, kLast};
constexpr std::array<std::string_view, 1> kSwitches = {kDryRun};

constexpr int kMostFrames = 1'000'000'000;

struct Settings {
    std::string file;
    std::string label;  // Windows-1251, as the label box holds it
    std::string source;
    int threshold = kDefaultThreshold;
    int every = 1;
    int first = 1;
    std::optional<int> last;  // the source's last frame when not given
    bool dryRun = false;
};

std::optional<Settings> ReadSettings(const CommandLine& line, std::string& problem) {
    if (line.positional.size() != 3) {
        problem = "learn takes a training file, a label and a source";
        return std::nullopt;
    }
    Settings settings;
    settings.file = line.positional[0];
    settings.source = line.positional[2];
    settings.dryRun = line.Has(kDryRun);
    const auto threshold =
        NumberOption(line, kThreshold, "threshold", kLowestThreshold, kHighestThreshold, kDefaultThreshold, problem);
    if (!threshold) return std::nullopt;
    settings.threshold = *threshold;
    const auto every = NumberOption(line, kEvery, "step", 1, kMostFrames, 1, problem);
    if (!every) return std::nullopt;
    settings.every = *every;
    const auto first = NumberOption(line, kFirst, "first frame", 1, kMostFrames, 1, problem);
    if (!first) return std::nullopt;
    settings.first = *first;
    if (line.options.contains(kLast)) {
        settings.last = NumberOption(line, kLast, "last frame", 1, kMostFrames, 1, problem);
        if (!settings.last) return std::nullopt;
    }
    if (settings.last && *settings.last < settings.first) {
        problem = "the last frame (" + std::to_string(*settings.last) + ") comes before the first (" +
                  std::to_string(settings.first) + ")";
        return std::nullopt;
    }
    return settings;
}

// The label as the label box would hold it, or nothing with `problem` set.
// The box would turn a character the code page lacks into "?", and a line
// break would split the sample's line in the file: both are refused.
std::optional<std::string> ReadLabel(std::string_view utf8, std::string& problem) {
    if (const size_t at = utf8.find_first_of("\r\n"); at != std::string_view::npos) {
        problem = std::string("the label holds a line break (") + CodePointName(char32_t(utf8[at])) +
                  "), which would split its line in the training file";
        return std::nullopt;
    }
    std::string why;
    auto label = Cp1251Exactly(utf8, why);
    if (!label) problem = "the label cannot be stored: " + why;
    return label;
}

// Why the chosen frames do not fit a source of `frames` frames; empty when
// they do.
std::string RangeProblem(const Settings& settings, int frames) {
    const std::string has = settings.source + " has " + std::to_string(frames) + (frames == 1 ? " frame" : " frames");
    if (settings.first > frames)
        return "the first frame " + std::to_string(settings.first) + " is past the end: " + has;
    if (settings.last && *settings.last > frames)
        return "the last frame " + std::to_string(*settings.last) + " is past the end: " + has;
    return {};
}

// Tells when the lines stored differ from LABEL=pattern, as they do for a
// label with "=" or "%2": the samples then go by another label.
void WriteLabelNote(std::ostream& out, const std::string& label, const std::string& lastLine) {
    const auto sample = SplitSample(0, lastLine);
    if (!sample || sample->label == label) return;
    WriteLine(out, "note: the window stores these samples under the label " + Quoted(sample->label) +
                       " (the last one), not " + Quoted(label) +
                       ": a label ends at its first \"=\", and \"%2\" in the label box is filled with the pattern");
}

int Play(const Settings& settings, int frames, std::ostream& out, std::ostream& err) {
    HeadlessPipeline pipeline(settings.threshold, settings.label);
    EventScope events;
    app::StoreDriver& store = pipeline.Store();
    store.OpenAt(settings.file);
    pipeline.Start(settings.source);
    const int last = settings.last.value_or(frames);
    int learnt = 0;
    for (int frame = 1; frame <= last; ++frame) {
        if (frame > 1 && !pipeline.ShowNextFrame())
            return FileError(err, settings.source + ": the source failed at frame " + std::to_string(frame));
        if (frame < settings.first || (frame - settings.first) % settings.every != 0) continue;
        // Recognised first, to show what the store made of it so far; then
        // "Запомнить" and the next tick, which samples the same frame again.
        const std::string pattern = pipeline.Sample();
        const std::string result = store.ResultText();
        store.Remember();
        pipeline.Sample();
        ++learnt;
        WriteLine(out, std::to_string(frame) + " " + pattern + " " + result);
    }
    const std::vector<std::string> lines = store.Samples();
    if (!settings.dryRun) {
        int error = 0;
        if (!store.SaveAt(settings.file, error))
            return FileError(err, "cannot write the training file " + settings.file + ": " + std::strerror(error));
    }
    if (learnt > 0) WriteLabelNote(out, settings.label, lines.back());
    const std::string counts = std::to_string(learnt) + " of " + std::to_string(frames) +
                               (frames == 1 ? " frame" : " frames") + " as " + Quoted(settings.label);
    const std::string size = std::to_string(lines.size()) + (lines.size() == 1 ? " line" : " lines");
    WriteLine(out, settings.dryRun
                       ? "dry run: would learn " + counts + "; the file would hold " + size + "; nothing written"
                       : "learnt " + counts + "; the file now holds " + size);
    return kExitOk;
}

}  // namespace

int Learn(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    std::string problem;
    const auto line = ParseCommandLine(args, kOptions, problem, kSwitches);
    if (line && line->help) return WriteHelp(out);
    auto settings = line ? ReadSettings(*line, problem) : std::nullopt;
    if (!settings) return UsageError(err, problem);
    const auto label = ReadLabel(line->positional[1], problem);
    if (!label) return FileError(err, problem);
    settings->label = *label;
    if (problem = TrainingFileUpdateProblem(settings->file, !settings->dryRun); !problem.empty())
        return FileError(err, problem);
    const auto frames = CountSourceFrames(settings->source, problem);
    if (!frames) return FileError(err, problem);
    if (problem = RangeProblem(*settings, *frames); !problem.empty()) return FileError(err, problem);
    return Play(*settings, *frames, out, err);
}

}  // namespace tool
