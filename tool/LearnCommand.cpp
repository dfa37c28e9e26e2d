#include "tool/LearnCommand.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>

#include <sys/stat.h>

#include "app/TrainingFileForm.h"
#include "platform/os/Cp1251.h"
#include "tool/CommandLine.h"
#include "tool/EventScope.h"
#include "tool/FrameFeed.h"
#include "tool/FrameSource.h"
#include "tool/HeadlessPipeline.h"
#include "tool/RecordingProgress.h"
#include "tool/SamplingOptions.h"
#include "tool/ToolText.h"
#include "tool/TrainingFile.h"
#include "tool/Usage.h"

namespace tool {

namespace {

using platform::Failure;
using platform::Result;

constexpr std::string_view kEvery = "--every";
constexpr std::string_view kFirst = "--first";
constexpr std::string_view kDryRun = "--dry-run";
constexpr std::array<std::string_view, 4> kOptions = {kThreshold, kEvery, kFirst, kLast};
constexpr std::array<std::string_view, 1> kSwitches = {kDryRun};

struct Settings {
    std::string file;
    std::string label;  // Windows-1251, as the label box holds it
    std::string source;
    int threshold = MainSchema::kStartThreshold;
    int every = 1;
    int first = 1;
    std::optional<int> last;  // the source's last frame when not given
    bool dryRun = false;
};

Result<Settings> ReadSettings(const CommandLine& line) {
    if (line.positional.size() != 3) {
        return Failure{ArgumentsProblem(line, "learn takes a training file, a label and a source")};
    }
    Settings settings;
    settings.file = line.positional[0];
    settings.source = line.positional[2];
    settings.dryRun = line.Has(kDryRun);
    const auto threshold = ReadThreshold(line);
    if (!threshold) return Failure{threshold.Error()};
    settings.threshold = *threshold;
    const auto every = NumberOption(line, kEvery, "step", 1, kMostFrames, 1);
    if (!every) return Failure{every.Error()};
    settings.every = *every;
    const auto first = NumberOption(line, kFirst, "first frame", 1, kMostFrames, 1);
    if (!first) return Failure{first.Error()};
    settings.first = *first;
    const auto last = ReadLastFrame(line);
    if (!last) return Failure{last.Error()};
    settings.last = *last;
    if (settings.last && *settings.last < settings.first) {
        return Failure{"the last frame (" + std::to_string(*settings.last) + ") comes before the first (" +
                       std::to_string(settings.first) + ")"};
    }
    return settings;
}

// The label as the label box would hold it, or why it cannot be stored.
// The box would turn a character the code page lacks into "?", and a line
// break would split the sample's line in the file: both are refused.
Result<std::string> ReadLabel(std::string_view utf8) {
    if (const size_t at = utf8.find_first_of("\r\n"); at != std::string_view::npos) {
        return Failure{std::string("the label holds a line break (") + CodePointName(char32_t(utf8[at])) +
                       "), which would split its line in the training file"};
    }
    auto label = Cp1251Exactly(utf8);
    if (!label) return Failure{"the label cannot be stored: " + label.Error()};
    return label;
}

// What an argument of learn names, by what is there.
enum class Named { TrainingFile, Source, Other };

// A regular file of text with a sample in it: the way a training file
// looks. Its start is enough to tell.
bool IsTrainingFileLike(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    std::ifstream in(path, std::ios::binary);
    std::string start(4096, '\0');
    in.read(start.data(), std::streamsize(start.size()));
    start.resize(size_t(in.gcount()));
    const app::TrainingFileForm form = app::ExamineTrainingFile(start);
    return form.IsText() && form.notSamples.size() < form.lines;
}

Named WhatIsNamed(const std::string& arg) {
    if (IsTrainingFileLike(arg)) return Named::TrainingFile;
    struct stat info {};
    if (::stat(arg.c_str(), &info) == 0 || arg.starts_with("cam:")) return Named::Source;
    return Named::Other;
}

std::string ShellWord(const std::string& word) {
    if (!word.empty() && word.find_first_of(" \t'\"$`\\!*?[]{}()<>|&;#~") == std::string::npos) return word;
    std::string quoted = "'";
    for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Catches the first three arguments in another order than FILE LABEL
// SOURCE: a LABEL that names an existing file or folder, or a SOURCE that
// is a training file. The failure shows the order, and the command line in
// it when what each argument names tells it.
Result<void> CheckOrder(const std::vector<std::string>& given) {
    struct stat info {};
    const bool labelExists = ::stat(given[1].c_str(), &info) == 0;
    const bool sourceIsText = IsTrainingFileLike(given[2]);
    if (!labelExists && !sourceIsText) return {};
    std::string problem = "learn takes FILE LABEL SOURCE, in this order, and ";
    problem += labelExists
                   ? "the label \"" + given[1] + "\" names an existing " + (S_ISDIR(info.st_mode) ? "folder" : "file")
                   : "the source " + given[2] + " is a training file, not a recording";
    std::string order[3];
    int found[3] = {0, 0, 0};
    for (const std::string& arg : given) {
        const int kind = int(WhatIsNamed(arg));
        if (++found[kind] == 1) order[kind] = arg;
    }
    if (found[0] == 1 && found[1] == 1 && found[2] == 1)
        return Failure{problem + "; did you mean: vevidadido-tool learn " + ShellWord(order[0]) + " " +
                       ShellWord(order[2]) + " " + ShellWord(order[1]) + " ?"};
    return Failure{problem + "; the order is: vevidadido-tool learn FILE LABEL SOURCE"};
}

// Whether the chosen frames fit a source of `frames` frames; when they do
// not, the failure says why.
Result<void> CheckRange(const Settings& settings, int frames) {
    const std::string has = settings.source + " has " + std::to_string(frames) + (frames == 1 ? " frame" : " frames");
    if (settings.first > frames)
        return Failure{"the first frame " + std::to_string(settings.first) + " is past the end: " + has};
    if (settings.last && *settings.last > frames)
        return Failure{"the last frame " + std::to_string(*settings.last) + " is past the end: " + has};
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

// How many frames from --first to `last` --every stores.
int StoredCount(const Settings& settings, int last) {
    return last < settings.first ? 0 : (last - settings.first) / settings.every + 1;
}

// A live feed's end before its last frame, at a stop (`step` done) or a
// camera's failure: nothing is written.
int Unfinished(const Settings& settings, const FrameFeed& feed, const platform::Result<FrameFeed::Step>& step,
               std::ostream& err) {
    const std::string at = "frame " + std::to_string(feed.Number() + 1) + " of " + std::to_string(*settings.last);
    const std::string unchanged = "; " + settings.file + " is left as it was";
    if (step) {
        err << "vevidadido-tool: stopped before " << at << unchanged << std::endl;
    } else {
        err << "vevidadido-tool: " << settings.source << ": the camera failed at " << at << ": " << step.Error()
            << unchanged << std::endl;
    }
    return kExitFailed;
}

int Play(const Settings& settings, int frames, HeadlessPipeline& pipeline, FrameFeed& feed, RecordingProgress* progress,
         std::ostream& out, std::ostream& err) {
    app::StoreDriver& store = pipeline.Store();
    const int last = settings.last.value_or(frames);
    int learnt = 0;
    while (feed.Number() < last) {
        const auto step = feed.Next();
        if (!step && !feed.Live())
            return FileError(err,
                             settings.source + ": the source failed at frame " + std::to_string(feed.Number() + 1));
        if (!step || *step != FrameFeed::Step::Frame) {
            if (progress) progress->Break();
            return Unfinished(settings, feed, step, err);
        }
        const int frame = feed.Number();
        if (progress && frame == 1) progress->Start(settings.source);
        if (frame >= settings.first && (frame - settings.first) % settings.every == 0) {
            // Recognised first, to show what the store made of it so far;
            // then "Запомнить" and the next tick, which samples the same
            // frame again.
            const std::string pattern = pipeline.Sample();
            const std::string result = store.ResultText();
            store.Remember();
            pipeline.Sample();
            ++learnt;
            if (progress) progress->Break();
            WriteLine(out, std::to_string(frame) + " " + pattern + " " + result);
            out.flush();
        }
        if (progress) progress->Taken(frame);
    }
    const std::vector<std::string> lines = store.Samples();
    if (!settings.dryRun) {
        if (const auto saved = store.SaveAt(settings.file); !saved)
            return FileError(err,
                             "cannot write the training file " + settings.file + ": " + std::strerror(saved.Error()));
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

int Learn(std::span<const std::string> args, std::ostream& out, std::ostream& err, const LiveSettings& live) {
    const auto line = ParseCommandLine(args, kOptions, kSwitches);
    if (!line) return UsageError(err, line.Error());
    auto settings = ReadSettings(*line);
    if (!settings) return UsageError(err, settings.Error());
    if (const auto ordered = CheckOrder(line->positional); !ordered) return UsageError(err, ordered.Error());
    const auto label = ReadLabel(line->positional[1]);
    if (!label) return FileError(err, label.Error());
    settings->label = *label;
    if (const auto usable = CheckTrainingFileUpdate(settings->file, !settings->dryRun); !usable)
        return FileError(err, usable.Error());
    const LiveChoice camera = ChooseLiveSource(settings->source, live.environment);
    if (!camera) return FileError(err, camera.Error());
    if (*camera && !settings->last)
        return UsageError(err, "learning from a camera takes --last N, the number of frames to record");
    int frames = settings->last.value_or(0);
    if (!*camera) {
        const auto counted = CountSourceFrames(settings->source, err);
        if (!counted) return FileError(err, counted.Error());
        frames = *counted;
        if (const auto fits = CheckRange(*settings, frames); !fits) return FileError(err, fits.Error());
    }

    HeadlessPipeline pipeline(settings->threshold, settings->label);
    EventScope events;
    pipeline.Store().OpenAt(settings->file);
    const auto feed = FrameFeed::Start(pipeline, *camera, settings->source, frames, live);
    if (!feed) return FileError(err, feed.Error());
    FrameFeed& frameFeed = **feed;
    if (!frameFeed.Live()) return Play(*settings, frames, pipeline, frameFeed, nullptr, out, err);
    const auto perSecond = int(std::chrono::milliseconds(1000) / std::max(live.interval, std::chrono::milliseconds(1)));
    RecordingProgress progress(err, live.terminal, frames, StoredCount(*settings, frames), perSecond);
    return Play(*settings, frames, pipeline, frameFeed, &progress, out, err);
}

int Learn(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    return Learn(args, out, err, LiveSettings::FromProcess());
}

}  // namespace tool
