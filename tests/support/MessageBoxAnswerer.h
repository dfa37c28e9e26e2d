#pragma once
// For tests: answers the message boxes shown on a headless display and
// records what each one said, so code that shows a box can be tested as a
// user would meet it.
//
//     headless::Display display;
//     dialogs::MessageBoxAnswerer answerer(display);
//     CodeThatShowsABox();
//     EXPECT_EQ(answerer.Seen().at(0).text, "...");

#include <set>
#include <string>
#include <vector>

#include "platform/window/WindowTypes.h"
#include "tests/support/HeadlessDisplay.h"

namespace platform::dialogs {

struct SeenMessageBox {
    std::string caption;
    std::string text;
    HWND owner = 0;
    bool ownerEnabled = false;  // while the box was up
};

class MessageBoxAnswerer {
public:
    // How the user dismisses each box.
    enum class Answer { Enter, Escape, Space, ClickOk, CloseButton };

    explicit MessageBoxAnswerer(headless::Display& display, Answer how = Answer::Enter);
    ~MessageBoxAnswerer();
    MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
    MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;

    const std::vector<SeenMessageBox>& Seen() const { return seen_; }

private:
    void OnIdle();
    void Dismiss(HWND box);

    headless::Display& display_;
    Answer how_;
    std::vector<SeenMessageBox> seen_;
    std::set<HWND> answered_;
};

}  // namespace platform::dialogs
