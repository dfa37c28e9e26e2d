// The main form: start and show order, the close sequence, the position
// stores, frame styles, opacity and window state.
#include "window/qxMainForm.h"

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "WindowTesting.h"
#include "platform/os/IniFile.h"
#include "platform/os/Paths.h"
#include "platform/os/Registry.h"
#include "platform/window/Focus.h"
#include "platform/window/Geometry.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Messages.h"
#include "platform/window/Styles.h"
#include "platform/window/Visibility.h"
#include "platform/window/WindowData.h"
#include "platform/window/WindowTree.h"
#include "runtime/qxMemory.h"

namespace {

using namespace platform;
using namespace wtest;

// Follows a form from construction through Setup and Start to WM_CLOSE, and checks the events,
// window state and stored position along the way. The first form becomes the main form and owns a
// hidden application window, which later forms share and which goes away with it. Closing the main
// form saves its position, switches events off and ends the message loop, whereas a later form is
// just hidden. The event switch and the application window are shared between forms, so the order
// in which forms are created, closed and destroyed matters. Built leaves Setup and Start to the
// tests, which can therefore still change properties first.
class MainFormTest : public WindowTest {
protected:
    // A form with its properties set and Setup done, not started.
    std::unique_ptr<TQXMainForm> Built(const char* positionKey = "") {
        auto form = std::make_unique<TQXMainForm>(0);
        form->Left = 20;
        form->Top = 105;
        form->Width = 400;
        form->Height = 300;
        // 255 means fully opaque, for which Setup does not make the window layered.
        form->Opacity = 255;
        form->PositionKey = positionKey;
        form->Caption("Form");
        form->BorderStyle(2);
        return form;
    }

    static RECT Bounds(HWND h) {
        RECT r{};
        GetWindowRect(h, &r);
        return r;
    }

    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(MainFormTest, MainForm_OnStartFiresOnceBeforeOnShowWhileTheFormIsHidden) {
    auto form = Built();
    Recorder events;
    std::vector<bool> visibleAt;
    // Visibility is sampled at the moment an event arrives, since afterwards the form is visible
    // in any case. The first entry belongs to OnStart.
    events.onHit = [&](const TData&) { visibleAt.push_back(IsWindowVisible(form->Control())); };
    form->OnStart = events.Link(1);
    form->OnShow = events.Link(2);
    form->Setup();
    DisableEvents();  // as the program entry builds the schema
    EXPECT_FALSE(IsWindowVisible(form->Control()));
    form->Start();
    display.RunUntilIdle();
    // Start has to switch events back on before it fires OnStart, or the recorder would have seen
    // nothing.
    EXPECT_TRUE(EventsEnabled());
    EXPECT_EQ(events.Order(), (std::vector<uint16_t>{1, 2}));
    EXPECT_EQ(visibleAt.front(), false);
    EXPECT_TRUE(IsWindowVisible(form->Control()));
    EXPECT_EQ(GetActiveWindow(), form->Control());
    // Hidden and shown again: OnShow again, OnStart never.
    ShowWindow(form->Control(), SW_HIDE);
    ShowWindow(form->Control(), SW_SHOW);
    EXPECT_EQ(events.Order(), (std::vector<uint16_t>{1, 2, 2}));
}

TEST_F(MainFormTest, MainForm_FirstFormOwnsTheApplicationWindowAndItsCaption) {
    auto form = Built();
    form->Setup();
    EXPECT_TRUE(form->IsMainForm());
    const HWND app = window::TApplicationWindow::Find();
    ASSERT_NE(app, 0);
    EXPECT_EQ(GetParent(form->Control()), app);  // the owner
    EXPECT_FALSE(IsWindowVisible(app));
    // The caption of the main form goes to two windows: the form and the application window that
    // owns it.
    form->Caption("Vevidadido");
    EXPECT_EQ(GetWindowTextString(form->Control()), "Vevidadido");
    EXPECT_EQ(GetWindowTextString(app), "Vevidadido");
    form->Icon(77);
    EXPECT_EQ(SendMessageA(app, WM_GETICON, ICON_BIG, 0), 77);
    form->HideTaskbarButton(1);
    // 0x81 is WS_EX_TOOLWINDOW (0x80) together with WS_EX_DLGMODALFRAME (0x01). The taskbar shows
    // no button for a tool window.
    EXPECT_EQ(GetWindowLongPtrA(app, GWL_EXSTYLE), 0x81);
    form.reset();
    EXPECT_FALSE(IsWindow(app));
}

TEST_F(MainFormTest, MainForm_LaterFormsShareTheApplicationWindowUntilTheMainFormGoes) {
    auto main = Built();
    const HWND app = window::TApplicationWindow::Find();
    auto second = std::make_unique<TQXMainForm>(0);
    EXPECT_FALSE(second->IsMainForm());
    EXPECT_EQ(GetParent(second->Control()), app);
    second->Caption("Second");
    EXPECT_EQ(GetWindowTextString(app), "Form");  // only the main form names the application
    // The later form goes first, to show that the application window depends on the main form and
    // not on whichever form is destroyed.
    second.reset();
    EXPECT_TRUE(IsWindow(app));
    main.reset();
    EXPECT_FALSE(IsWindow(app));
    EXPECT_EQ(window::TApplicationWindow::Find(), 0);
    // The next form starts a new application.
    auto next = Built();
    EXPECT_TRUE(next->IsMainForm());
    EXPECT_NE(window::TApplicationWindow::Find(), 0);
    EXPECT_EQ(GetParent(next->Control()), window::TApplicationWindow::Find());
}

TEST_F(MainFormTest, MainForm_AFormDestroyedBeforeTheStartIsNotStarted) {
    auto form = Built();
    Recorder started;
    form->OnStart = started.Link(1);
    auto gone = std::make_unique<TQXMainForm>(0);
    gone->OnStart = started.Link(2);
    auto kept = std::make_unique<TQXMainForm>(0);
    kept->OnStart = started.Link(3);
    // The form disappears between its creation and the start. Whatever remembers the forms waiting
    // to start must drop it, or Start would reach a destroyed object.
    gone.reset();
    form->Setup();
    // One Start on the main form also fires OnStart of the other living form, in order of
    // creation. Link 2 is missing because its form is gone.
    form->Start();
    EXPECT_EQ(started.Order(), (std::vector<uint16_t>{1, 3}));
}

TEST_F(MainFormTest, MainForm_CancelCloseKeepsTheWindowOpenAndChangesNothing) {
    // The process id in the name keeps test runs that overlap from sharing a file.
    const std::string file = ExecutableFolder() + "vv_cancel_" + std::to_string(getpid()) + ".ini";
    const std::string key = "vv_cancel_" + std::to_string(getpid()) + ".ini\\S";
    auto form = Built(key.c_str());
    TQXMemory veto;
    // The memory answers the CancelClose pull with 1, which forbids closing.
    veto.SetDefault(Int(1));
    form->CancelClose = MakeLink<&TQXMemory::Value>(0, &veto);
    Recorder closed;
    form->OnClose = closed.Link();
    form->Setup();
    form->Start();
    PostMessageA(form->Control(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(display.RunUntilIdle());  // no WM_QUIT
    EXPECT_TRUE(IsWindowVisible(form->Control()));
    EXPECT_EQ(closed.Count(), 0);
    EXPECT_TRUE(EventsEnabled());
    // The position is stored only once closing really goes ahead, so a cancelled close must leave
    // no file behind.
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(MainFormTest, MainForm_CloseWithNonZeroLParamSkipsCancelCloseAndEndsTheLoop) {
    auto form = Built();
    Source veto(Int(1));
    form->CancelClose = veto.Link();
    Recorder closed;
    form->OnClose = closed.Link();
    form->Setup();
    form->Start();
    const HWND h = form->Control();
    // A non-zero lParam forces the close: CancelClose is not even pulled, although its answer
    // would have been 1.
    PostMessageA(h, WM_CLOSE, 0, 1);
    // RunUntilIdle returns false when it meets the quit message, which the close of the main form
    // posts.
    EXPECT_FALSE(display.RunUntilIdle());
    EXPECT_EQ(display.QuitCode(), 0);
    EXPECT_EQ(veto.pulls, 0);
    EXPECT_EQ(closed.Count(), 1);
    EXPECT_FALSE(IsWindow(h));
    // The form object outlives its window here, so it has to know that the window is gone.
    EXPECT_TRUE(form->IsControlDestroyed());
}

TEST_F(MainFormTest, MainForm_AfterOnCloseNothingReachesAnyone) {
    auto form = Built();
    form->Setup();
    form->Start();
    Recorder late;
    bool enabledInOnClose = false;
    Recorder closed;
    closed.onHit = [&](const TData&) { enabledInOnClose = EventsEnabled(); };
    form->OnClose = closed.Link();
    // SendMessageA returns after the whole close sequence has run, so the checks below need no
    // message loop. Events must still be on while OnClose runs and off afterwards.
    SendMessageA(form->Control(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(enabledInOnClose);
    EXPECT_FALSE(EventsEnabled());
    // This recorder is not connected to the form at all. That it stays silent shows that the
    // switch stops events everywhere, not just those of the closed form.
    FireNull(late.Link());
    FireInteger(late.Link(), 5);
    EXPECT_EQ(late.Count(), 0);
}

TEST_F(MainFormTest, MainForm_IniStoreReadsOnFirstShowAndWritesOnClose) {
    const std::string name = "vv_form_" + std::to_string(getpid()) + ".ini";
    const std::string file = ExecutableFolder() + name;
    // A file left by an aborted run with the same process id would otherwise change the bounds of
    // the first run.
    std::filesystem::remove(file);
    {
        // First run: no file, the schema's bounds stay; closing writes them.
        auto form = Built((name + "\\S").c_str());
        form->Setup();
        form->Start();
        EXPECT_EQ(Bounds(form->Control()), (RECT{20, 105, 420, 405}));
        // The new bounds differ from the schema's in all four values, so none can be right by
        // accident. The store holds width and height, not the right and bottom edges.
        SetWindowPos(form->Control(), 0, 30, 40, 350, 250, SWP_NOZORDER);
        SendMessageA(form->Control(), WM_CLOSE, 0, 0);
        EXPECT_EQ(ReadFile(file), "[S]\r\nLeft=30\r\nTop=40\r\nWidth=350\r\nHeight=250\r\n");
    }
    // Closing the first form switched events off for the whole process, so they are put back
    // before the second run.
    EnableEvents();
    {
        // Second run: read when first shown, not before.
        auto form = Built((name + "\\S").c_str());
        form->Setup();
        // Setup alone does not read the store: the bounds are still 20, 105 and 20 + 400, 105 +
        // 300.
        EXPECT_EQ(Bounds(form->Control()), (RECT{20, 105, 420, 405}));
        form->Start();
        // The stored values turn back into edges: 30 + 350 = 380 and 40 + 250 = 290.
        EXPECT_EQ(Bounds(form->Control()), (RECT{30, 40, 380, 290}));
    }
    std::filesystem::remove(file);
}

TEST_F(MainFormTest, MainForm_UpperCaseIniGoesToTheRegistryStore) {
    const auto config = std::filesystem::temp_directory_path() / ("vv_reg_" + std::to_string(getpid()));
    // The variable is redirected before the form is built and removed at the end, so that the test
    // works in a folder of its own.
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    const std::string name = "vv_upper_" + std::to_string(getpid());
    auto form = Built((name + ".INI\\S").c_str());
    form->Setup();
    form->Start();
    SetWindowPos(form->Control(), 0, 11, 12, 313, 214, SWP_NOZORDER);
    SendMessageA(form->Control(), WM_CLOSE, 0, 0);
    // The extension is compared with regard to case: ".INI" is not taken for a file but becomes
    // part of a registry key name.
    EXPECT_FALSE(std::filesystem::exists(ExecutableFolder() + name + ".INI"));
    HKEY key = 0;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, ("Software\\" + name + ".INI\\S").c_str(), 0, KEY_READ, &key),
              ERROR_SUCCESS);
    std::vector<int32_t> values;
    for (const char* value : {"Left", "Top", "Width", "Height"}) {
        int32_t v = 0;
        // RegQueryValueExA reads this as the buffer size and overwrites it with the size of the
        // data, so it is set afresh for each value.
        uint32_t size = 4;
        EXPECT_EQ(RegQueryValueExA(key, value, nullptr, nullptr, reinterpret_cast<uint8_t*>(&v), &size), ERROR_SUCCESS);
        values.push_back(v);
    }
    RegCloseKey(key);
    EXPECT_EQ(values, (std::vector<int32_t>{11, 12, 313, 214}));

    // A new form with the same key starts where the last one was left.
    EnableEvents();
    // The closed form must be destroyed before the next one is built, so that the new form is
    // again the first and becomes the main form.
    form.reset();
    form = Built((name + ".INI\\S").c_str());
    form->Setup();
    form->Start();
    // 11 + 313 = 324 and 12 + 214 = 226: position and size both come from the store.
    EXPECT_EQ(Bounds(form->Control()), (RECT{11, 12, 324, 226}));
    form.reset();
    std::filesystem::remove_all(config);
    unsetenv("XDG_CONFIG_HOME");
}

// One border value with the frame bits expected after it. The two bit fields hold just the bits
// within the masks used below, not the complete window styles.
struct BorderCase {
    uint8_t value;
    uint32_t style;
    uint32_t exStyle;
};

TEST_F(MainFormTest, MainForm_BorderStyleReplacesOnlyTheFrameBits) {
    auto form = Built();
    const HWND h = form->Control();
    // WS_EX_TOPMOST is a bit that BorderStyle must leave alone. WS_EX_WINDOWEDGE (0x100) is one
    // that it manages, so the first case has to clear it.
    SetWindowLongPtrA(h, GWL_EXSTYLE, WS_EX_TOPMOST | WS_EX_WINDOWEDGE);
    const BorderCase cases[] = {
        {0, 0, 0},
        {1, 0x00C20000, 0},
        {2, 0x00C70000, 0},
        {3, 0x00C00000, 0x100},
        {4, 0x00C00000, 0x80},
        {5, 0x00C40000, 0x80},
        {6, 0, 0x01},
        {7, 0x00040000, 0},
    };
    for (const BorderCase& c : cases) {
        form->BorderStyle(c.value);
        const auto style = uint32_t(GetWindowLongPtrA(h, GWL_STYLE));
        const auto ex = uint32_t(GetWindowLongPtrA(h, GWL_EXSTYLE));
        // The mask covers the caption (0x00C00000), the sizing frame (0x00040000) and the minimise
        // and maximise boxes (0x00020000, 0x00010000). Value 1, for example, gives 0x00C20000: a
        // caption with a minimise box and no sizing frame.
        EXPECT_EQ(style & 0x00C70000u, c.style) << int(c.value);
        // 0x181 combines WS_EX_WINDOWEDGE, WS_EX_TOOLWINDOW and WS_EX_DLGMODALFRAME.
        EXPECT_EQ(ex & 0x181u, c.exStyle) << int(c.value);
        EXPECT_TRUE(style & WS_CLIPCHILDREN) << int(c.value);
        EXPECT_TRUE(ex & WS_EX_TOPMOST) << int(c.value);
    }
    form->BorderStyle(8);  // ignored
    // The bits are still those of value 7, the last case in the table.
    EXPECT_EQ(uint32_t(GetWindowLongPtrA(h, GWL_STYLE)) & 0x00C70000u, 0x00040000u);
}

TEST_F(MainFormTest, MainForm_OpacityMakesTheWindowLayeredUnless255) {
    auto opaque = Built();
    opaque->Setup();
    EXPECT_FALSE(GetWindowLongPtrA(opaque->Control(), GWL_EXSTYLE) & WS_EX_LAYERED);
    opaque.reset();
    auto half = Built();
    half->Opacity = 128;
    half->Setup();
    EXPECT_TRUE(GetWindowLongPtrA(half->Control(), GWL_EXSTYLE) & WS_EX_LAYERED);
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(half->Control(), nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 128);
    EXPECT_TRUE(flags & LWA_ALPHA);
}

TEST_F(MainFormTest, MainForm_WindowStateMaximisesOnTheFirstShowOnly) {
    auto form = Built();
    form->WindowState = 2;
    Recorder shows;
    form->OnShow = shows.Link();
    form->Setup();
    form->Start();
    EXPECT_TRUE(IsZoomed(form->Control()));
    EXPECT_TRUE(IsWindowVisible(form->Control()));
    EXPECT_EQ(shows.Count(), 1);
    // The form is restored before it is hidden, so a WindowState applied a second time would show
    // as a maximised window after the next show.
    ShowWindow(form->Control(), SW_RESTORE);
    ShowWindow(form->Control(), SW_HIDE);
    ShowWindow(form->Control(), SW_SHOW);
    EXPECT_FALSE(IsZoomed(form->Control()));
    EXPECT_EQ(shows.Count(), 2);
}

TEST_F(MainFormTest, MainForm_WindowStateOneStartsMinimisedWithoutActivation) {
    auto form = Built();
    form->WindowState = 1;
    Recorder active;
    form->OnActivate = active.Link();
    form->Setup();
    form->Start();
    EXPECT_TRUE(IsIconic(form->Control()));
    // A minimised start must not take activation, which is why OnActivate stays silent as well.
    EXPECT_NE(GetActiveWindow(), form->Control());
    EXPECT_EQ(active.Count(), 0);
}

TEST_F(MainFormTest, MainForm_MinimisingAnInactiveFormReportsDeactivate) {
    auto form = Built();
    form->Setup();
    form->Start();
    auto other = std::make_unique<TQXMainForm>(0);  // a second form, not the main one
    EXPECT_FALSE(other->IsMainForm());
    other->Setup();
    ShowWindow(other->Control(), SW_SHOW);
    // The test means something only if the first form has already lost activation to the other
    // one, so this stops it otherwise.
    ASSERT_EQ(GetActiveWindow(), other->Control());
    Recorder activation;
    // The links are made this late so that the activation changes of the start are not recorded.
    form->OnActivate = activation.Link(1);
    form->OnDeactivate = activation.Link(0);
    ShowWindow(form->Control(), SW_MINIMIZE);
    // The form was already inactive, yet minimising it reports OnDeactivate once more.
    EXPECT_EQ(activation.Order(), (std::vector<uint16_t>{0}));
    // Activating it again reports OnActivate.
    ShowWindow(form->Control(), SW_RESTORE);
    SetActiveWindow(form->Control());
    EXPECT_EQ(activation.Order(), (std::vector<uint16_t>{0, 1}));
}

TEST_F(MainFormTest, MainForm_ASecondFormHidesOnCloseAndTheLoopGoesOn) {
    auto form = Built();
    form->Setup();
    form->Start();
    // Declared after the main form, this one is destroyed before it, while the application window
    // still exists.
    TQXMainForm other(0);
    other.Setup();
    ShowWindow(other.Control(), SW_SHOW);
    // For a form that is not the main one, WM_CLOSE hides the window and keeps it. No quit message
    // is posted and events stay on.
    SendMessageA(other.Control(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(other.Control()));
    EXPECT_FALSE(IsWindowVisible(other.Control()));
    EXPECT_TRUE(display.RunUntilIdle());
    EXPECT_TRUE(EventsEnabled());
}

TEST_F(MainFormTest, MainForm_PaintAndMoveReportTheForm) {
    auto form = Built();
    Recorder paints, moves;
    form->OnPaint = paints.Link();
    form->OnMove = moves.Link();
    form->Color = RGB(10, 200, 30);
    form->Setup();
    form->Start();
    display.RunUntilIdle();
    ASSERT_GE(paints.Count(), 1);
    // The event carries the form's window handle as an integer.
    EXPECT_EQ(paints.Ints().back(), form->Control());
    EXPECT_EQ(display.Pixel(form->Control(), {50, 50}), RGB(10, 200, 30));
    // SWP_NOSIZE makes the call ignore the zero width and height, so this is a pure move.
    SetWindowPos(form->Control(), 0, 50, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(moves.Count(), 1);
    RECT app{};
    GetWindowRect(window::TApplicationWindow::Find(), &app);
    // The hidden application window follows the main form to its new position.
    EXPECT_EQ(app.left, 50);
    EXPECT_EQ(app.top, 60);
}

TEST_F(MainFormTest, MainForm_ClientSizeSetsTheClientArea) {
    auto form = Built();
    // Width and Height now describe the client area, so the window itself becomes larger by its
    // frame and caption.
    form->ClientSize = true;
    form->Width = 200;
    form->Height = 100;
    form->Setup();
    RECT client{};
    GetClientRect(form->Control(), &client);
    EXPECT_EQ(client, (RECT{0, 0, 200, 100}));
}

TEST_F(MainFormTest, MainForm_DragByClientMovesTheWindowWithTheMouse) {
    auto form = Built();
    form->DragByClient = true;
    Recorder down;
    form->OnMouseDown = down.Link();
    form->Setup();
    form->Start();
    const RECT before = Bounds(form->Control());
    POINT start{100, 100};
    ClientToScreen(form->Control(), &start);
    // The move runs its own loop until the button is released.
    int step = 0;
    // Press does not return while the move loop runs, so the rest of the mouse input has to come
    // from this idle callback: first the move by 30 and 20, then the release. Without the release
    // the loop would not end.
    display.OnIdle([&] {
        if (step == 0) InputMouseMove(POINT{start.x + 30, start.y + 20});
        if (step == 1) InputMouseButton(MouseButton::Left, false, POINT{start.x + 30, start.y + 20});
        ++step;
    });
    display.Press(start);
    // The callback refers to local variables of this test and has to be removed before they go out
    // of scope.
    display.OnIdle(nullptr);
    const RECT after = Bounds(form->Control());
    EXPECT_EQ(after.left - before.left, 30);
    EXPECT_EQ(after.top - before.top, 20);
    // Dragging does not swallow the press: OnMouseDown still fires exactly once, with 0.
    EXPECT_EQ(down.Ints(), (std::vector<int32_t>{0}));
}

}  // namespace
