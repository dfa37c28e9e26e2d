#include "WindowTesting.h"

#include <climits>
#include <map>

#include "platform/window/ClassTable.h"
#include "platform/window/Cursor.h"
#include "platform/window/DefWindowProc.h"
#include "platform/window/Messages.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowData.h"
#include "platform/window/WindowTree.h"

namespace wtest {

using namespace platform;

void Probe::Receive(TData& data, uint16_t index) {
    TData copy = data;
    copy.Kind &= ~kForwardFlag;
    copy.Next = nullptr;
    hits.push_back(Hit{index, copy});
    if (onHit) onHit(copy);
}

int Probe::Count(uint16_t index) const {
    int n = 0;
    for (const Hit& h : hits) n += h.index == index;
    return n;
}

std::vector<int32_t> Probe::Ints() const {
    std::vector<int32_t> out;
    for (const Hit& h : hits) out.push_back(h.value.Type() == dtInteger ? h.value.IntValue : INT32_MIN);
    return out;
}

std::vector<std::string> Probe::Strings() const {
    std::vector<std::string> out;
    for (const Hit& h : hits) out.push_back(ToString(h.value).Str());
    return out;
}

std::vector<uint16_t> Probe::Order() const {
    std::vector<uint16_t> out;
    for (const Hit& h : hits) out.push_back(h.index);
    return out;
}

TData Int(int32_t v) {
    TData d;
    MakeInteger(v, d);
    return d;
}

TData Str(std::string_view s) {
    TData d;
    MakeString(AnsiString(s), d);
    return d;
}

TData Real(double v) {
    TData d;
    MakeReal(v, d);
    return d;
}

namespace {

constexpr const char* kTestClass = "VvElementTest";

std::map<HWND, TestWin*>& Owners() {
    static std::map<HWND, TestWin*> owners;
    return owners;
}

LRESULT TestProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    const auto it = Owners().find(hwnd);
    if (it != Owners().end()) {
        if (msg == WM_CHAR) it->second->chars += char(wParam);
        if (msg == WM_KEYDOWN) it->second->keysDown.push_back(int32_t(wParam));
        if (msg == WM_NCDESTROY) Owners().erase(it);
    }
    if (msg == WM_SETFONT) return SetPropA(hwnd, "font", LONG_PTR(wParam)), 0;
    if (msg == WM_GETFONT) return GetPropA(hwnd, "font");
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void RegisterTestClass() {
    WNDCLASSA known;
    if (GetClassInfoA(kTestClass, &known)) return;
    WNDCLASSA wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &TestProc;
    wc.hCursor = IDC_ARROW;
    wc.lpszClassName = kTestClass;
    RegisterClassA(&wc);
}

}  // namespace

void TestWin::Setup() {
    RegisterTestClass();
    SetControl(CreateWindowExA(0, kTestClass, "", WS_CHILD | WS_TABSTOP, 0, 0, 0, 0, ParentWindow(), 0));
    Owners()[Control()] = this;
    TQXWin::Setup();
}

WindowTest::WindowTest() {
    SetStarted(false);
    EnableEvents();
}

WindowTest::~WindowTest() { DisableEvents(); }

std::unique_ptr<TQXMainForm> WindowTest::MakeForm(int32_t left, int32_t top, int32_t width, int32_t height) {
    auto form = std::make_unique<TQXMainForm>(0);
    form->Left = left;
    form->Top = top;
    form->Width = width;
    form->Height = height;
    form->Opacity = 255;
    form->BorderStyle(2);
    form->Setup();
    form->Start();
    display.RunUntilIdle();
    return form;
}

std::unique_ptr<TestWin> WindowTest::MakeTestWin(HWND parent, int32_t left, int32_t top, int32_t width,
                                                 int32_t height) {
    auto win = std::make_unique<TestWin>(parent);
    win->Left = left;
    win->Top = top;
    win->Width = width;
    win->Height = height;
    win->Setup();
    display.RunUntilIdle();
    return win;
}

}  // namespace wtest
