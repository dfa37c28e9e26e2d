// The message box: shown over its owner, read and dismissed as a user
// would, and written to standard error when nobody attends the display.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/dialogs/InformationIcon.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxDialog.h"
#include "platform/gdi/SysColors.h"
#include "platform/os/Cp1251.h"
#include "platform/window/Focus.h"
#include "platform/window/Geometry.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Messages.h"
#include "platform/window/Styles.h"
#include "platform/window/Timers.h"
#include "platform/window/Visibility.h"
#include "platform/window/WindowTree.h"
#include "tests/platform/support/TestWindows.h"
#include "tests/support/HeadlessDisplay.h"
#include "tests/support/MessageBoxAnswerer.h"

using namespace platform;
using dialogs::MessageBoxAnswerer;

namespace {

// Opens real message boxes on a headless display and dismisses them from inside. MessageBoxA does
// not return until the box is answered, so whatever looks at the box or presses a key is installed
// beforehand, as an answerer or an idle callback, and runs from the box's own message loop. What
// it saw is stored and for the most part checked after the call. The display is declared first
// because members are built in order, and the recorder and the owner window come after it.
class MessageBox : public ::testing::Test {
protected:
    headless::Display display;
    testwin::Recorder log;
    HWND owner = testwin::MakeTop(RECT{100, 100, 500, 400});
};

}  // namespace

TEST_F(MessageBox, ShowsCaptionAndTextOverADisabledOwnerUntilEnterIsPressed) {
    // Must exist before the call below, which would otherwise have nobody to press Enter.
    MessageBoxAnswerer answerer(display);
    EXPECT_EQ(MessageBoxA(owner, "Ошибка в выражении"_cp, "String-Debug", MB_OK), IDOK);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    const auto& seen = answerer.Seen()[0];
    EXPECT_EQ(seen.caption, "String-Debug");
    EXPECT_EQ(seen.text, std::string("Ошибка в выражении"_cp));
    EXPECT_EQ(seen.owner, owner);
    // The answerer noted this while the box was up; by now the owner is enabled again, as the next
    // check shows.
    EXPECT_FALSE(seen.ownerEnabled) << "the box is modal";
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner) << "the owner is active again";
    EXPECT_EQ(dialogs::FindMessageBox(), 0) << "the box is gone";
}

TEST_F(MessageBox, EveryWayOfDismissingTheBoxAnswersOk) {
    const MessageBoxAnswerer::Answer ways[] = {MessageBoxAnswerer::Answer::Enter, MessageBoxAnswerer::Answer::Escape,
                                               MessageBoxAnswerer::Answer::Space, MessageBoxAnswerer::Answer::ClickOk,
                                               MessageBoxAnswerer::Answer::CloseButton};
    for (auto way : ways) {
        // A new answerer for each way starts with an empty list, so exactly one box is expected
        // every time.
        MessageBoxAnswerer answerer(display, way);
        EXPECT_EQ(MessageBoxA(owner, "text", "caption", MB_OK), IDOK) << int(way);
        EXPECT_EQ(answerer.Seen().size(), 1u) << int(way);
        EXPECT_EQ(dialogs::FindMessageBox(), 0) << int(way);
    }
}

TEST_F(MessageBox, TheBoxIsCentredOverItsOwnerAndDrawsItsTextAndButton) {
    HWND shown = 0;
    COLORREF face = 0;
    int darkPixels = 0;
    display.OnIdle([&] {
        shown = dialogs::FindMessageBox();
        // The display may become idle when no box is up, and then there is nothing to look at.
        if (!shown) return;
        RECT box;
        GetWindowRect(shown, &box);
        face = display.Pixel(shown, POINT{2, 2});
        // The text lies in the top part of the client area, above the button.
        RECT client;
        GetClientRect(shown, &client);
        // Leaves out the lowest 40 rows, where the button is, so its label is not counted as text.
        for (int y = 0; y < client.bottom - 40; ++y)
            for (int x = 0; x < client.right; ++x) darkPixels += display.Pixel(shown, POINT{x, y}) == RGB(0, 0, 0);
        // The owner spans 100 to 500 by 100 to 400, so its centre is at 300, 250. One pixel of
        // tolerance allows for odd sizes.
        EXPECT_NEAR((box.left + box.right) / 2, 300, 1);
        EXPECT_NEAR((box.top + box.bottom) / 2, 250, 1);
        // Closes the box; without it MessageBoxA would not come back.
        display.PressKey(VK_RETURN);
    });
    MessageBoxA(owner, "Hello", "Box", MB_OK);
    // The callback refers to locals of this test, so it is removed before they go out of scope.
    display.OnIdle(nullptr);
    EXPECT_NE(shown, 0);
    EXPECT_EQ(face, GetSysColor(COLOR_BTNFACE));
    EXPECT_GT(darkPixels, 10) << "the glyphs of the text";
}

TEST_F(MessageBox, TheInformationTypeShowsTheInformationIconLeftOfTheText) {
    // What each box showed: blue icon pixels in the top left square, and the
    // leftmost column with dark text pixels.
    struct Shown {
        dialogs::BoxIcon icon = dialogs::BoxIcon::None;
        int blue = 0;
        int textLeft = -1;
    };
    // Shows one box of the given type, records what is drawn and dismisses it, so boxes with and
    // without the icon are measured in the same way.
    auto show = [&](unsigned type) {
        Shown shown;
        display.OnIdle([&] {
            const HWND box = dialogs::FindMessageBox();
            if (!box) return;
            shown.icon = dialogs::MessageBoxIcon(box);
            for (int y = 0; y < 56; ++y)
                for (int x = 0; x < 56; ++x) shown.blue += display.Pixel(box, POINT{x, y}) == dialogs::kInformationBlue;
            RECT client;
            GetClientRect(box, &client);
            // Goes column by column and stops after the first one with a dark pixel, which is the
            // left edge of the text.
            for (int x = 0; x < client.right && shown.textLeft < 0; ++x)
                for (int y = 12; y < 24; ++y)
                    if (display.Pixel(box, POINT{x, y}) == RGB(0, 0, 0) && x >= 12 + 32) shown.textLeft = x;
            display.PressKey(VK_RETURN);
        });
        MessageBoxA(owner, "Hello", "Box", type);
        display.OnIdle(nullptr);
        return shown;
    };
    const Shown info = show(MB_OK | MB_ICONINFORMATION);
    EXPECT_EQ(info.icon, dialogs::BoxIcon::Information);
    EXPECT_GT(info.blue, 40) << "the letter i of the icon";
    // Margin, icon and gap add up to 12 + 32 + 12 = 56, the first column the text may use.
    EXPECT_GE(info.textLeft, 12 + 32 + 12) << "the text stands right of the icon";
    const Shown plain = show(MB_OK);
    EXPECT_EQ(plain.icon, dialogs::BoxIcon::None);
    EXPECT_EQ(plain.blue, 0);
}

TEST_F(MessageBox, TimersAndPostedMessagesRunWhileTheBoxIsUp) {
    SetTimer(owner, 1, 10, nullptr);
    PostMessageA(owner, WM_APP, 0, 0);
    bool answered = false;
    display.OnIdle([&] {
        // Holds the answer back until two ticks have come through, which can happen only if the
        // box's loop delivers the owner's timer. The flag stops a later idle call from pressing
        // Enter again.
        if (log.Count(owner, WM_TIMER) >= 2 && !answered) {
            answered = true;
            display.PressKey(VK_RETURN);
        }
    });
    MessageBoxA(owner, "wait", "", MB_OK);
    display.OnIdle(nullptr);
    KillTimer(owner, 1);
    EXPECT_TRUE(answered);
    // The message was posted before the box opened and was delivered once while its loop ran.
    EXPECT_EQ(log.Count(owner, WM_APP), 1);
}

TEST_F(MessageBox, AQuitTakenByTheBoxEndsItAndReachesTheOuterLoop) {
    display.OnIdle([] { PostQuitMessage(3); });
    EXPECT_EQ(MessageBoxA(owner, "text", "caption", MB_OK), IDOK);
    // Removed before the outer loop runs, or its idle time would post yet another quit.
    display.OnIdle(nullptr);
    EXPECT_EQ(dialogs::FindMessageBox(), 0);
    // False tells that the loop met the quit. The box's loop had already taken it, so it must have
    // been posted again, with its code 3 kept.
    EXPECT_FALSE(display.RunUntilIdle());
    EXPECT_EQ(display.QuitCode(), 3);
}

TEST_F(MessageBox, OnAnUnattendedDisplayTheBoxGoesToStandardError) {
    testing::internal::CaptureStderr();
    // Neither an answerer nor an idle callback is installed, so the display counts as unattended
    // and the call returns without waiting for a key.
    EXPECT_EQ(MessageBoxA(owner, "Метка"_cp, "Vevidadido", MB_OK), IDOK);
    const std::string err = testing::internal::GetCapturedStderr();
    // Caption and text share one line. The text was passed in code page 1251 but is written in the
    // encoding of the plain literal here.
    EXPECT_EQ(err, "Vevidadido: Метка\n");
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(MessageBox, ABoxAskedForFromAnotherThreadIsShownByTheGuiThread) {
    MessageBoxAnswerer answerer(display);
    // Written by the worker while the test's thread is running, hence atomic.
    std::atomic<int> result{0};
    std::thread worker([&] { result = MessageBoxA(0, "from a worker", "Thread", MB_OK); });
    // This thread has to run its loop before joining: the worker waits for the box, and the box is
    // shown and answered here. Joining first would leave both waiting for each other.
    EXPECT_TRUE(display.RunUntil([&] { return !answerer.Seen().empty(); }, 5000));
    worker.join();
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].text, "from a worker");
}
