/*
 * Runs one recognition from the command line. The arguments are checked first, then the training
 * file, then the source, and only then is the pipeline built, so a mistake in any of them ends the
 * run before a frame is played. Play then keeps feed and pipeline in step: the feed brings a
 * frame, the pipeline samples its pattern, and the store's result text is read after that.
 */
#include "tool/RecogniseCommand.h"

#include <array>

#include "platform/os/Cp1251.h"
#include "tool/CommandLine.h"
#include "tool/EventScope.h"
#include "tool/FrameFeed.h"
#include "tool/FrameSource.h"
#include "tool/HeadlessPipeline.h"
#include "tool/SamplingOptions.h"
#include "tool/ToolText.h"
#include "tool/TrainingFile.h"
#include "tool/Usage.h"

namespace tool {

namespace {

using platform::Failure;
using platform::Result;

constexpr std::string_view kLabel = "--label";
constexpr std::string_view kChanges = "--changes";
// These take a value, unlike the switches below.
constexpr std::array<std::string_view, 3> kOptions = {kThreshold, kLabel, kLast};
constexpr std::array<std::string_view, 1> kSwitches = {kChanges};

struct Settings {
    std::string file;
    std::string source;
    int threshold = MainSchema::kStartThreshold;
    std::string label;        // Windows-1251
    std::optional<int> last;  // every frame when not given
    bool changes = false;
};

// The settings, or why the command line gives none.
Result<Settings> ReadSettings(const CommandLine& line) {
    if (line.positional.size() != 2) {
        return Failure{ArgumentsProblem(line, "recognise takes a training file and a source")};
    }
    Settings settings;
    settings.file = line.positional[0];
    settings.source = line.positional[1];
    settings.changes = line.Has(kChanges);
    const auto threshold = ReadThreshold(line);
    if (!threshold) return Failure{threshold.Error()};
    settings.threshold = *threshold;
    const auto last = ReadLastFrame(line);
    if (!last) return Failure{last.Error()};
    settings.last = *last;
    // Typed into the label box, the text becomes Windows-1251.
    if (const auto found = line.options.find(kLabel); found != line.options.end())
        settings.label = platform::cp1251::FromUtf8(found->second);
    return settings;
}

// The frames of `feed` until the end, --last or a stop: status 0. A source
// that fails: status 1 for a camera, 2 for a recording.
int Play(const Settings& settings, HeadlessPipeline& pipeline, FrameFeed& feed, std::ostream& out, std::ostream& err) {
    std::string previous;
    // Number() is that of the last frame taken, so --last 3 asks for a frame at 0, 1 and 2 and
    // ends at 3.
    while (!settings.last || feed.Number() < *settings.last) {
        const auto step = feed.Next();
        if (!step) {
            const std::string where = settings.source + ": the " + (feed.Live() ? "camera" : "source") +
                                      " failed at frame " + std::to_string(feed.Number() + 1);
            if (!feed.Live()) return FileError(err, where);
            err << "vevidadido-tool: " << where << ": " << step.Error() << std::endl;
            return kExitFailed;
        }
        if (*step != FrameFeed::Step::Frame) return kExitOk;
        // The pattern is sampled before the result is read, so that the printed line pairs the two
        // for the same frame.
        const std::string pattern = pipeline.Sample();
        const std::string result = pipeline.Store().ResultText();
        // Frame 1 needs its own test: `previous` starts empty, and an empty first result would
        // otherwise count as unchanged.
        if (!settings.changes || feed.Number() == 1 || result != previous) {
            WriteLine(out, std::to_string(feed.Number()) + " " + pattern + " " + result);
            out.flush();
        }
        // Kept for frames that were not printed too, so --changes compares neighbours: the results
        // A, A, B, A print frames 1, 3 and 4.
        previous = result;
    }
    return kExitOk;
}

}  // namespace

int Recognise(std::span<const std::string> args, std::ostream& out, std::ostream& err, const LiveSettings& live) {
    const auto line = ParseCommandLine(args, kOptions, kSwitches);
    if (!line) return UsageError(err, line.Error());
    const auto settings = ReadSettings(*line);
    if (!settings) return UsageError(err, settings.Error());
    // An unreadable file has to end the run here, as nothing is tested after the OpenAt call
    // below.
    if (const auto readable = CheckTrainingFile(settings->file); !readable) return FileError(err, readable.Error());
    const LiveChoice camera = ChooseLiveSource(settings->source, live.environment);
    if (!camera) return FileError(err, camera.Error());
    int frames = 0;
    // An empty choice means a recording, whose frames are counted before it plays. For a camera
    // `frames` stays 0.
    if (!*camera) {
        const auto counted = CountSourceFrames(settings->source, err);
        if (!counted) return FileError(err, counted.Error());
        frames = *counted;
    }

    HeadlessPipeline pipeline(settings->threshold, settings->label);
    EventScope events;
    // The samples are loaded before the feed starts, so that the first frame already meets them.
    pipeline.Store().OpenAt(settings->file);
    // The feed is declared after the pipeline it is given, so it is destroyed first, while the
    // pipeline still exists.
    const auto feed = FrameFeed::Start(pipeline, *camera, settings->source, frames, live);
    if (!feed) return FileError(err, feed.Error());
    return Play(*settings, pipeline, **feed, out, err);
}

int Recognise(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    return Recognise(args, out, err, LiveSettings::FromProcess());
}

}  // namespace tool
