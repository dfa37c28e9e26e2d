#include "tool/RecogniseCommand.h"

#include <array>

#include "platform/os/Cp1251.h"
#include "tool/CommandLine.h"
#include "tool/EventScope.h"
#include "tool/FrameFeed.h"
#include "tool/FrameSource.h"
#include "tool/HeadlessPipeline.h"
#include "tool/ToolMain.h"
#include "tool/ToolText.h"
#include "tool/TrainingFile.h"

namespace tool {

namespace {

constexpr std::string_view kThreshold = "--threshold";
constexpr std::string_view kLabel = "--label";
constexpr std::string_view kLast = "--last";
constexpr std::string_view kChanges = "--changes";
constexpr std::array<std::string_view, 3> kOptions = {kThreshold, kLabel, kLast};
constexpr std::array<std::string_view, 1> kSwitches = {kChanges};

constexpr int kMostFrames = 1'000'000'000;

struct Settings {
    std::string file;
    std::string source;
    int threshold = MainSchema::kStartThreshold;
    std::string label;        // Windows-1251
    std::optional<int> last;  // every frame when not given
    bool changes = false;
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
    settings.changes = line.Has(kChanges);
    const auto threshold = NumberOption(line, kThreshold, "threshold", MainSchema::kLowestThreshold,
                                        MainSchema::kHighestThreshold, MainSchema::kStartThreshold, problem);
    if (!threshold) return std::nullopt;
    settings.threshold = *threshold;
    if (line.options.contains(kLast)) {
        settings.last = NumberOption(line, kLast, "last frame", 1, kMostFrames, 1, problem);
        if (!settings.last) return std::nullopt;
    }
    // Typed into the label box, the text becomes Windows-1251.
    if (const auto found = line.options.find(kLabel); found != line.options.end())
        settings.label = platform::cp1251::FromUtf8(found->second);
    return settings;
}

// The frames of `feed` until the end, --last or a stop: status 0. A source
// that fails: status 1 for a camera, 2 for a recording.
int Play(const Settings& settings, HeadlessPipeline& pipeline, FrameFeed& feed, std::ostream& out, std::ostream& err) {
    std::string previous;
    while (!settings.last || feed.Number() < *settings.last) {
        switch (feed.Next()) {
        case FrameFeed::Step::Frame: break;
        case FrameFeed::Step::End:
        case FrameFeed::Step::Stopped: return kExitOk;
        case FrameFeed::Step::Failed: {
            const std::string where = settings.source + ": the " + (feed.Live() ? "camera" : "source") +
                                      " failed at frame " + std::to_string(feed.Number() + 1);
            if (!feed.Live()) return FileError(err, where);
            err << "vevidadido-tool: " << where << ": " << pipeline.SourceFailure() << std::endl;
            return kExitFailed;
        }
        }
        const std::string pattern = pipeline.Sample();
        const std::string result = pipeline.Store().ResultText();
        if (!settings.changes || feed.Number() == 1 || result != previous) {
            WriteLine(out, std::to_string(feed.Number()) + " " + pattern + " " + result);
            out.flush();
        }
        previous = result;
    }
    return kExitOk;
}

}  // namespace

int Recognise(std::span<const std::string> args, std::ostream& out, std::ostream& err, const LiveSettings& live) {
    std::string problem;
    const auto line = ParseCommandLine(args, kOptions, problem, kSwitches);
    if (line && line->help) return WriteHelp(out);
    const auto settings = line ? ReadSettings(*line, problem) : std::nullopt;
    if (!settings) return UsageError(err, problem);
    if (problem = TrainingFileProblem(settings->file); !problem.empty()) return FileError(err, problem);
    const LiveChoice camera = ChooseLiveSource(settings->source, live.environment);
    if (!camera.problem.empty()) return FileError(err, camera.problem);
    std::optional<int> frames;
    if (!camera.source && !(frames = CountSourceFrames(settings->source, problem))) return FileError(err, problem);

    HeadlessPipeline pipeline(settings->threshold, settings->label);
    EventScope events;
    pipeline.Store().OpenAt(settings->file);
    const auto feed = FrameFeed::Start(pipeline, camera.source, settings->source, frames.value_or(0), live, problem);
    if (!feed) return FileError(err, problem);
    return Play(*settings, pipeline, *feed, out, err);
}

int Recognise(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    return Recognise(args, out, err, LiveSettings::FromProcess());
}

}  // namespace tool
