#include "runtime/Services.h"

#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/os/Cp1251.h"

// The process-wide state of the services. The start handlers, the counter
// and the message boxes belong to the GUI thread; the GUI thread is also read
// by the timer's worker, so it is atomic.
namespace {
std::vector<TMethod> gStartHandlers;
bool gStarted = false;
int32_t gIdCounter = 0;
TMessageBox gMessageBox = nullptr;
std::atomic<platform::GuiThread*> gGuiThread = nullptr;
}  // namespace

void AddStartHandler(TMethod handler) { gStartHandlers.push_back(handler); }

void RemoveStartHandler(TMethod handler) {
    // Emptied in place, not erased: a walk in progress keeps its positions.
    for (TMethod& entry : gStartHandlers)
        if (entry.Fn == handler.Fn && entry.Self == handler.Self) entry = TMethod{};
}

void RunStartHandlers() {
    // By position: a handler added during the walk runs in the same walk.
    for (std::size_t i = 0; i < gStartHandlers.size(); ++i) {
        const TMethod handler = gStartHandlers[i];
        if (handler) handler();
    }
    gStartHandlers.clear();
    gStarted = true;
}

bool Started() { return gStarted; }
void SetStarted(bool started) { gStarted = started; }

void NextId(int32_t& id) {
    if (id == 0) id = ++gIdCounter;
}

void DebugMessage(std::string_view text) { ShowMessageBox(text, "String-Debug"); }

void SetMessageBox(TMessageBox box) { gMessageBox = box; }

void ShowMessageBox(std::string_view text, std::string_view caption) {
    if (gMessageBox) {
        gMessageBox(text, caption);
        return;
    }
    const std::string line = platform::cp1251::ToUtf8(caption) + ": " + platform::cp1251::ToUtf8(text) + "\n";
    std::fputs(line.c_str(), stderr);
}

void SetGuiThread(platform::GuiThread* gui) { gGuiThread.store(gui); }
platform::GuiThread* GuiThreadOfProgram() { return gGuiThread.load(); }
