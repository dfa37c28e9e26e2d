// Cutting, reducing, reading and writing pixels, and splitting colours.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "imaging/qxImg_Copy.h"
#include "imaging/qxImg_GetPoint.h"
#include "imaging/qxImg_Point.h"
#include "imaging/qxResize.h"
#include "imaging/qxToRGB.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/SysColors.h"
#include "tests/support/Events.h"
#include "tests/support/Recorder.h"
#include "tests/support/Source.h"
#include "tests/support/Values.h"

namespace {

using platform::Bitmap;
using platform::BYTE;
using platform::COLORREF;
using platform::RGB;
using namespace testsupport;

// Exercises the elements that cut, reduce, draw on, read from and split pixels, with no window
// involved. The tests build small pictures in memory, hand them over in an event or through a data
// point, fire the element's input link and compare what its output delivers. Bitmaps travel by
// reference and are copied by BitmapCatcher inside the call, while integers are kept by a
// Recorder. The expected values come from pictures whose colours encode their own position, so a
// wrong offset shows up as a wrong colour.
class BitmapElements : public testsupport::EventsOn {};

// Copies every bitmap it receives, as the image element's Load does.
struct BitmapCatcher {
    std::vector<std::unique_ptr<Bitmap>> copies;
    // data.Ref is cast to a Bitmap unchecked, so link this only to outputs that fire bitmaps. The
    // copy has to be made here, inside the call, because the fired object does not outlive it.
    void In(TData& data, uint16_t) {
        copies.push_back(std::make_unique<Bitmap>());
        copies.back()->Assign(*static_cast<Bitmap*>(data.Ref));
    }
};

// A picture whose pixel (x, y) encodes its own coordinates.
std::unique_ptr<Bitmap> Coordinates(int32_t w, int32_t h) {
    // The BYTE casts wrap at 256, so positions are unique only in pictures up to 256 pixels a
    // side. The constant blue of 7 keeps even pixel (0, 0) from being plain black.
    auto b = std::make_unique<Bitmap>(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) b->SetPixelAt(x, y, RGB(BYTE(x), BYTE(y), 7));
    return b;
}

TEST_F(BitmapElements, Copy_CutsTheRectangleAndLeavesUncoveredPartsUndrawn) {
    auto source = Coordinates(100, 100);
    TQXImg_Copy copy;
    BitmapCatcher out;
    copy.OnResult = MakeLink<&BitmapCatcher::In>(0, &out);
    copy.SetX(10);
    copy.SetY(20);
    copy.SetWidth(5);
    copy.SetHeight(5);
    TData event;
    MakeBitmap(source.get(), event);
    Fire(MakeLink<&TQXImg_Copy::Copy>(0, &copy), event);
    ASSERT_EQ(out.copies.size(), 1u);
    const Bitmap& cut = *out.copies[0];
    ASSERT_EQ(cut.Width(), 5);
    // Cut pixel (0, 0) must be the source's (10, 20), that is RGB(10, 20, 7), and (4, 4) must be
    // RGB(14, 24, 7).
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(cut.PixelAt(x, y), RGB(BYTE(10 + x), BYTE(20 + y), 7));

    // Beyond the source: the new bitmap keeps its size; the rest is untouched.
    auto small = Coordinates(4, 4);
    // The 4 x 4 rectangle now starts at (2, 2) of a 4 x 4 source, so only its first two columns
    // and rows are covered. Cut pixel (1, 1) comes from source (3, 3), the last one; (2, 2) would
    // need source (4, 4), which does not exist.
    copy.SetX(2);
    copy.SetY(2);
    copy.SetWidth(4);
    copy.SetHeight(4);
    MakeBitmap(small.get(), event);
    Fire(MakeLink<&TQXImg_Copy::Copy>(0, &copy), event);
    ASSERT_EQ(out.copies.size(), 2u);
    const Bitmap& edge = *out.copies[1];
    EXPECT_EQ(edge.Width(), 4);
    EXPECT_EQ(edge.PixelAt(1, 1), RGB(3, 3, 7));
    EXPECT_EQ(edge.PixelAt(2, 2), Bitmap(1, 1).PixelAt(0, 0));  // a fresh picture's colour
}

TEST_F(BitmapElements, Copy_WithoutSourceOrSizeFiresNothingAndKeepsTheEvent) {
    TQXImg_Copy copy;
    BitmapCatcher out;
    copy.OnResult = MakeLink<&BitmapCatcher::In>(0, &out);
    copy.SetWidth(5);
    copy.SetHeight(5);
    TData event;
    // The event holds an integer and the Bitmap point is unconnected, so there is no picture to
    // cut although the size is valid.
    MakeInteger(3, event);
    Fire(MakeLink<&TQXImg_Copy::Copy>(0, &copy), event);
    EXPECT_TRUE(out.copies.empty());

    auto source = Coordinates(10, 10);
    Source provider(BitmapValue(source.get()));
    copy.Bitmap = MakeLink<&Source::Value>(0, &provider);
    // Now the picture is available through the data point and the height is still 5, so the zero
    // width alone must stop the copy.
    copy.SetWidth(0);
    FireNull(MakeLink<&TQXImg_Copy::Copy>(0, &copy));
    EXPECT_TRUE(out.copies.empty());
}

TEST_F(BitmapElements, Resize_ReducesByTakingOnePixelOfEachBlock) {
    // Every 16 x 16 block holds distinct colours; the reduction must return
    // one of its own block's pixels, never a blend.
    Bitmap source(176, 144);
    // Blue holds the block's number, at most 10 + 16 * 8 = 138, so it fits a byte. Pixel (40, 70)
    // lies in block (2, 4) and gets blue 2 + 16 * 4 = 66.
    for (int y = 0; y < 144; ++y)
        for (int x = 0; x < 176; ++x) source.SetPixelAt(x, y, RGB(BYTE(x), BYTE(y), BYTE(x / 16 + 16 * (y / 16))));
    TQXResize resize;
    BitmapCatcher out;
    resize.OnResult = MakeLink<&BitmapCatcher::In>(0, &out);
    // 176 / 11 and 144 / 9 are both 16, so one output cell stands for exactly one source block.
    resize.SetWidth(11);
    resize.SetHeight(9);
    TData event;
    MakeBitmap(&source, event);
    Fire(MakeLink<&TQXResize::Resize>(0, &resize), event);
    ASSERT_EQ(out.copies.size(), 1u);
    const Bitmap& grid = *out.copies[0];
    EXPECT_EQ(grid.Format(), platform::BitmapFormat::Dib24);
    ASSERT_EQ(grid.Width(), 11);
    ASSERT_EQ(grid.Height(), 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 11; ++x) {
            const COLORREF c = grid.PixelAt(x, y);
            // Blue alone names the block; red and green divided by 16 must point to the same
            // column and row, so a pixel from a neighbouring block fails.
            EXPECT_EQ(platform::GetBValue(c), x + 16 * y);
            EXPECT_EQ(platform::GetRValue(c) / 16, x);
            EXPECT_EQ(platform::GetGValue(c) / 16, y);
        }
}

TEST_F(BitmapElements, ProducedBitmapsLiveOnlyWhileTheirOutputFires) {
    auto source = Coordinates(20, 20);
    TQXImg_Copy copy;
    TQXResize resize;
    BitmapCatcher out;
    copy.SetWidth(8);
    copy.SetHeight(8);
    resize.SetWidth(4);
    resize.SetHeight(4);
    // The links nest: Copy fires its 8 x 8 cut into Resize, which fires its 4 x 4 result into the
    // catcher, all before the outer Fire returns.
    copy.OnResult = MakeLink<&TQXResize::Resize>(0, &resize);
    resize.OnResult = MakeLink<&BitmapCatcher::In>(0, &out);
    TData event;
    MakeBitmap(source.get(), event);
    Fire(MakeLink<&TQXImg_Copy::Copy>(0, &copy), event);
    ASSERT_EQ(out.copies.size(), 1u);
    // The copy taken during the call stays correct (checked under the
    // sanitizers: the fired object itself is gone).
    EXPECT_EQ(out.copies[0]->Width(), 4);
    // Halving makes 2 x 2 blocks, and the first cell must be the top left pixel of its block.
    // Copy's X and Y are left at their defaults, so that pixel is the source's (0, 0).
    EXPECT_EQ(out.copies[0]->PixelAt(0, 0), source->PixelAt(0, 0));
}

TEST_F(BitmapElements, Point_SetsInsideOnlyAndForwardsTheIncomingValue) {
    Bitmap grid(11, 9);
    Source target(BitmapValue(&grid));
    Source color;
    color.value = Int(int32_t(RGB(1, 2, 3)));
    TQXImg_Point point;
    // The drawing step is itself a link, here back to the element's own DrawPoint, and is set
    // before Draw is fired.
    point.DrawAction = MakeLink<&TQXImg_Point::DrawPoint>(0, &point);
    Recorder done;
    point.OnDraw = MakeLink<&Recorder::Take>(0, &done);
    point.Bitmap = MakeLink<&Source::Value>(0, &target);
    point.Color = MakeLink<&Source::Value>(0, &color);

    // Columns of an 11 wide grid run from 0 to 10, so 11 is the first one outside. OnDraw still
    // fires with the incoming 42.
    point.SetX(11);
    FireInteger(MakeLink<&TQXImg_Point::Draw>(0, &point), 42);
    EXPECT_EQ(color.pulls, 0);  // outside: Color is not read
    ASSERT_EQ(done.hits.size(), 1u);
    EXPECT_EQ(done.hits[0].value.IntValue, 42);

    // (10, 8) is the last cell of the 11 x 9 grid. The count of 1 below also proves that the
    // earlier draw did not read Color.
    point.SetX(10);
    point.SetY(8);
    FireInteger(MakeLink<&TQXImg_Point::Draw>(0, &point), 43);
    EXPECT_EQ(color.pulls, 1);
    EXPECT_EQ(grid.PixelAt(10, 8), RGB(1, 2, 3));
    EXPECT_EQ(done.hits.back().value.IntValue, 43);
}

TEST_F(BitmapElements, Point_TakesTheColourFromTheEventOrASystemColour) {
    Bitmap grid(2, 1);
    Source target(BitmapValue(&grid));
    TQXImg_Point point;
    point.DrawAction = MakeLink<&TQXImg_Point::DrawPoint>(0, &point);
    point.Bitmap = MakeLink<&Source::Value>(0, &target);
    // X and Y come from data points, so the event value reaches Color.
    Source x(Int(0)), y(Int(0));
    point.X = MakeLink<&Source::Value>(0, &x);
    point.Y = MakeLink<&Source::Value>(0, &y);
    TData white;
    // 16777215 is 0xFFFFFF; the real number must be converted to an integer colour before drawing.
    MakeReal(16777215.0, white);
    Fire(MakeLink<&TQXImg_Point::Draw>(0, &point), white);
    EXPECT_EQ(grid.PixelAt(0, 0), RGB(255, 255, 255));

    x.value = Int(1);
    // The low byte 5 is the Win32 index COLOR_WINDOW, and the set high byte keeps the value from
    // being a plain colour. X has moved to 1, so the white pixel cannot satisfy this check.
    FireInteger(MakeLink<&TQXImg_Point::Draw>(0, &point), int32_t(0xFFFFFF05));
    EXPECT_EQ(grid.PixelAt(1, 0), platform::GetSysColor(platform::COLOR_WINDOW));
}

TEST_F(BitmapElements, GetPoint_ReportsThePreviousColourOutsideTheBitmap) {
    auto picture = Coordinates(3, 3);
    Source source(BitmapValue(picture.get()));
    TQXImg_GetPoint get;
    get.DrawAction = MakeLink<&TQXImg_GetPoint::ReadPoint>(0, &get);
    Recorder out;
    get.OnColor = MakeLink<&Recorder::Take>(0, &out);
    get.Bitmap = MakeLink<&Source::Value>(0, &source);

    // Valid columns are 0 to 2. The read at -1 comes before any good one and reports 0; the read
    // at 2 finds RGB(2, 0, 7), and the read at 5 repeats it. All three reads fire OnColor.
    FireInteger(MakeLink<&TQXImg_GetPoint::Read>(0, &get), -1);  // x from the event
    FireInteger(MakeLink<&TQXImg_GetPoint::Read>(0, &get), 2);
    FireInteger(MakeLink<&TQXImg_GetPoint::Read>(0, &get), 5);
    ASSERT_EQ(out.hits.size(), 3u);
    EXPECT_EQ(out.hits[0].value.IntValue, 0);
    EXPECT_EQ(out.hits[1].value.IntValue, int32_t(RGB(2, 0, 7)));
    EXPECT_EQ(out.hits[2].value.IntValue, int32_t(RGB(2, 0, 7)));
}

TEST_F(BitmapElements, ToRGB_FiresTheChainRedGreenBlueAndAnswersThePulls) {
    struct Case {
        int32_t color;
        int32_t r, g, b;
    };
    // A COLORREF keeps red in its lowest byte, so 0x00336699 splits into 0x99, 0x66, 0x33. With -1
    // all bits are set, and the parts must still be 255 each, not negative.
    const Case cases[] = {{0x00336699, 0x99, 0x66, 0x33}, {-1, 255, 255, 255}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        // A new element and recorder per case keep one case's parts from answering for the next.
        TQXToRGB split;
        Recorder out;
        split.OnRGB = MakeLink<&Recorder::Take>(0, &out);
        FireInteger(MakeLink<&TQXToRGB::Split>(0, &split), c.color);
        EXPECT_EQ(out.Chain(0), (std::vector<int32_t>{c.r, c.g, c.b}));
        // The pulls come after the split has fired, so R, G and B must answer from what the
        // element kept of it.
        TData v;
        split.R(v, 0);
        EXPECT_EQ(v.IntValue, c.r);
        split.G(v, 0);
        EXPECT_EQ(v.IntValue, c.g);
        split.B(v, 0);
        EXPECT_EQ(v.IntValue, c.b);
    }
}

}  // namespace
