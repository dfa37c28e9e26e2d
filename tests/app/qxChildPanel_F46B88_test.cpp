// The preview panel sub-schema, built through its container on a main form.
#include "app/qxChildPanel_F46B88.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/SubSchemaContainer.h"
#include "platform/window/ClassTable.h"
#include "platform/window/Geometry.h"
#include "platform/window/Messages.h"
#include "platform/window/Styles.h"
#include "platform/window/Visibility.h"
#include "platform/window/WindowData.h"
#include "platform/window/WindowTree.h"
#include "runtime/qxMultiElement.h"
#include "tests/support/HeadlessDisplay.h"
#include "window/qxMainForm.h"

namespace {

using namespace platform;
using PanelSchema = TClassChildPanel_F46B88;

// Holds the panel schema in a container whose parent is a real form, so handles, geometry and
// painted pixels can be checked together.
class ChildPanelTest : public ::testing::Test {
protected:
    ChildPanelTest() {
        // The started and event switches are global, so they are put back here whatever an earlier
        // test left.
        SetStarted(false);
        DisableEvents();  // the schema is built with dispatch off
        form = std::make_unique<TQXMainForm>(0);
        form->Left = 20;
        form->Top = 105;
        form->Width = 400;
        form->Height = 300;
        form->Opacity = 255;
        form->BorderStyle(2);
        form->Setup();
        container = std::make_unique<TQXMultiElement>(form->Control());
        app::HoldSubSchema<TClassChildPanel_F46B88>(*container);
        // The form starts only once the container is filled, and the loop then runs until idle so
        // that the panel is painted before a test reads pixels.
        form->Start();
        display.RunUntilIdle();
    }
    ~ChildPanelTest() override {
        // The container goes first because its windows are children of the form's window. Events
        // are switched off last, for the next test.
        container.reset();
        form.reset();
        DisableEvents();
    }

    // This member hides the runtime's function of the same name, hence the "::" on the call
    // inside.
    int32_t Pull(PanelSchema::ExportPoint point) {
        TData value;
        ::Pull(MakeLink<&TQXMultiElement::Export>(point, container.get()), value);
        EXPECT_EQ(value.Type(), dtInteger);
        return value.IntValue;
    }
    // The cast is unchecked and relies on the constructor having put exactly this schema into the
    // container.
    TClassChildPanel_F46B88& Schema() { return *static_cast<TClassChildPanel_F46B88*>(container->Boundary()->Schema); }

    headless::Display display;
    std::unique_ptr<TQXMainForm> form;
    std::unique_ptr<TQXMultiElement> container;
};

TEST_F(ChildPanelTest, ChildPanel_AnswersTwoHandlesTheImageInsideThePanel) {
    const HWND panel = Pull(PanelSchema::PanelWindow);
    const HWND image = Pull(PanelSchema::ImageWindow);
    EXPECT_NE(panel, 0);
    EXPECT_NE(image, 0);
    EXPECT_NE(panel, image);
    EXPECT_EQ(GetParent(image), panel);
    EXPECT_EQ(GetParent(panel), form->Control());
    EXPECT_EQ(Pull(PanelSchema::PanelWindow), panel);  // every pull the same
    EXPECT_EQ(Pull(PanelSchema::ImageWindow), image);
    EXPECT_EQ(GetClassNameA(panel), "QXPanel");
    EXPECT_EQ(container->Boundary()->OnEnter.size(), 0u);
    EXPECT_EQ(container->Boundary()->Export.size(), 2u);
}

TEST_F(ChildPanelTest, ChildPanel_ShowsAWhiteRectangleAtFiveFiveOfTheMainWindow) {
    const HWND image = Pull(PanelSchema::ImageWindow);
    RECT r{};
    GetWindowRect(image, &r);
    POINT origin{0, 0};
    ClientToScreen(form->Control(), &origin);
    // GetWindowRect answers in screen coordinates, so the form's client origin is added. The far
    // edges are 5 + 176 = 181 and 5 + 144 = 149, both exclusive.
    EXPECT_EQ(r, (RECT{origin.x + 5, origin.y + 5, origin.x + 181, origin.y + 149}));
    int white = 0;
    for (int y = 5; y < 149; ++y)
        for (int x = 5; x < 181; ++x) white += display.Pixel(form->Control(), {x, y}) == RGB(255, 255, 255);
    EXPECT_EQ(white, 176 * 144);
    // Just outside: the form's face.
    EXPECT_NE(display.Pixel(form->Control(), {4, 4}), RGB(255, 255, 255));
    // No picture is loaded, so the white counted above does not come from a bitmap.
    EXPECT_TRUE(Schema().Image->PictureBitmap().Empty());
}

// Records the order in which windows get WM_DESTROY.
std::vector<HWND> gDestroyed;
// Slot 0 holds the panel's former procedure and slot 1 the image's.
WNDPROC gPrevious[2];

// The template argument gives each window its own procedure, which finds its predecessor by slot.
// Every message is passed on, so the windows behave as before.
template <int I>
LRESULT Watch(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DESTROY) gDestroyed.push_back(hwnd);
    return CallWindowProcA(gPrevious[I], hwnd, msg, wParam, lParam);
}

// Both handles are fetched up front, since the container that answers them is gone when the order
// is compared. Destroying the panel directly would notify it before its child, so image first
// shows that the image was destroyed on its own.
TEST_F(ChildPanelTest, ChildPanel_DestroysTheImageBeforeThePanel) {
    const HWND panel = Pull(PanelSchema::PanelWindow);
    const HWND image = Pull(PanelSchema::ImageWindow);
    gDestroyed.clear();
    gPrevious[0] =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrA(panel, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Watch<0>)));
    gPrevious[1] =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrA(image, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Watch<1>)));
    // The form is still alive here, so the destruction comes from the container and not from a
    // closing parent.
    container.reset();
    EXPECT_EQ(gDestroyed, (std::vector<HWND>{image, panel}));
    EXPECT_FALSE(IsWindow(panel));
}

}  // namespace
