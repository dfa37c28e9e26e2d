#include "tool/RecogniseCommand.h"

#include <array>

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
constexpr std::string_view kLabel = "--label";
constexpr std::array<std::string_view, 2> kOptions = {kThreshold, kLabel};

struct Settings {
    std::string file;
    std::string source;
    int threshold = kDefaultThreshold;
    std::string label;  // Windows-1251
};

// The settings, or nothing with `problem` set.
std::optional<Settings> ReadSettings(const CommandLine& line, std::string& problem) {
    if (line.positional.size() != 2) {
        problem = "recognise takes a training file and a source";
        return std::nullopt;
    }
    Settings settings;
    settings.file = line.positional[0];
    settings.source = line.positional[1];
    const auto threshold =
        NumberOption(line, kThreshold, "threshold", kLowestThreshold, kHighestThreshold, kDefaultThreshold, problem);
    if (!threshold) return std::nullopt;
    settings.threshold = *threshold;
    // Typed into the label box, the text becomes Windows-1251.
    if (const auto found = line.options.find(kLabel); found != line.options.end())
        settings.label = platform::cp1251::FromUtf8(found->second);
    return settings;
}

int Play(const Settings& settings, int frames, std::ostream& out, std::ostream& err) {
    HeadlessPipeline pipeline(settings.threshold, settings.label);
    EventScope events;
    pipeline.Store().OpenAt(settings.file);
    pipeline.Start(settings.source);
    for (int frame = 1; frame <= frames; ++frame) {
        if (frame > 1 && !pipeline.ShowNextFrame())
            return FileError(err, settings.source + ": the source failed at frame " + std::to_string(frame));
        const std::string pattern = pipeline.Sample();
        WriteLine(out, std::to_string(frame) + " " + pattern + " " + pipeline.Store().ResultText());
    }
    return kExitOk;
}

}  // namespace

int Recognise(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    std::string problem;
    const auto line = ParseCommandLine(args, kOptions, problem);
    if (line && line->help) return WriteHelp(out);
    const auto settings = line ? ReadSettings(*line, problem) : std::nullopt;
    if (!settings) return UsageError(err, problem);
    if (problem = TrainingFileProblem(settings->file); !problem.empty()) return FileError(err, problem);
    const auto frames = CountSourceFrames(settings->source, problem);
    if (!frames) return FileError(err, problem);
    return Play(*settings, *frames, out, err);
}

}  // namespace tool
