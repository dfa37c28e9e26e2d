// The image element: drawing styles and bands, loading, the lent picture.
#include "window/qxImage.h"

#include "WindowTesting.h"
#include "platform/gdi/BitmapResources.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/SysColors.h"
#include "platform/window/Geometry.h"
#include "platform/window/MessageLoop.h"

namespace {

using namespace platform;
using namespace wtest;

// Builds image elements on a form, feeds them plain-coloured bitmaps and judges the result by
// counting pixels on the test display. A test sets properties through MakeImage, calls Setup,
// sends a bitmap through Load and lets the display run until idle, because painting happens there
// and not inside the call. Red is the element's own Color and blue is normally the picture, so a
// red count measures the bands and a blue count the drawn picture. The later tests follow where
// the picture comes from: the fired value, a pull through Bitmap, or a resource handle.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

class ImageTest : public WindowTest {
protected:
    // Setup is left to the caller, so a test can still set AutoSize or a picture handle before it.
    // With Color red, any part that the picture leaves uncovered can be counted as kRed.
    std::unique_ptr<TQXImage> MakeImage(HWND parent, int32_t w, int32_t h, TQXImage::TViewStyle style,
                                        bool smooth = false) {
        auto image = std::make_unique<TQXImage>(parent);
        image->Left = 10;
        image->Top = 10;
        image->Width = w;
        image->Height = h;
        image->Color = kRed;
        image->ViewStyle = style;
        image->Smooth(smooth);
        return image;
    }
    // The caller owns the bitmap. It has to live through the Load call, which receives a raw
    // pointer to it.
    static std::unique_ptr<platform::Bitmap> Filled(int32_t w, int32_t h, COLORREF c) {
        auto b = std::make_unique<platform::Bitmap>(w, h);
        b->Fill(c);
        return b;
    }
    // Loads a bitmap through the Load input with the value as the event.
    static void LoadBitmap(TQXImage& image, platform::Bitmap* bitmap) {
        TData value;
        MakeBitmap(bitmap, value);
        Fire(MakeLink<&TQXImage::Load>(0, &image), value);
    }
    // How many pixels of the client area show `c`.
    int CountColor(HWND h, COLORREF c, RECT area) {
        int n = 0;
        // Right and bottom are exclusive, as usual for a RECT: {0, 9, 100, 91} covers rows 9 to
        // 90, which is 82 rows.
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) n += display.Pixel(h, {x, y}) == c;
        return n;
    }
    static int Area(RECT r) { return Width(r) * Height(r); }
};

TEST_F(ImageTest, Image_AnEmptyPicturePaintsTheColourWhateverTheStyle) {
    auto form = MakeForm();
    // The null member pointer stands for an element with no style chosen. It must fill its area
    // with the colour just like the three real styles.
    for (TQXImage::TViewStyle style :
         {&TQXImage::Stretch, &TQXImage::Fit, &TQXImage::Plain, TQXImage::TViewStyle(nullptr)}) {
        auto image = MakeImage(form->Control(), 30, 20, style);
        image->Setup();
        display.RunUntilIdle();
        EXPECT_EQ(CountColor(image->Control(), kRed, RECT{0, 0, 30, 20}), 600);
    }
}

TEST_F(ImageTest, Image_FitOfTheSameAspectRatioDrawsNoBand) {
    auto form = MakeForm();
    // 176 / 11 and 144 / 9 are both 16, so the scaled picture fills the control exactly and no red
    // may remain.
    auto image = MakeImage(form->Control(), 176, 144, &TQXImage::Fit);
    image->Setup();
    auto picture = Filled(11, 9, kBlue);
    LoadBitmap(*image, picture.get());
    display.RunUntilIdle();
    EXPECT_EQ(CountColor(image->Control(), kBlue, RECT{0, 0, 176, 144}), 176 * 144);
}

TEST_F(ImageTest, Image_FitOfAWidePictureLeavesBandsAboveAndBelow) {
    auto form = MakeForm();
    auto image = MakeImage(form->Control(), 100, 100, &TQXImage::Fit);
    image->Setup();
    auto picture = Filled(176, 144, kBlue);
    LoadBitmap(*image, picture.get());
    display.RunUntilIdle();
    const HWND h = image->Control();
    // t = round((100 - 81.818...) / 2) = 9
    EXPECT_EQ(CountColor(h, kRed, RECT{0, 0, 100, 9}), 900);
    // The width limits the scale: 144 * 100 / 176 is about 81.8 rows. With bands of 9 rows above
    // and below, the picture gets the 82 rows between them, so 900 + 8200 + 900 covers all 10000
    // pixels.
    EXPECT_EQ(CountColor(h, kBlue, RECT{0, 9, 100, 91}), 8200);
    EXPECT_EQ(CountColor(h, kRed, RECT{0, 91, 100, 100}), 900);
}

TEST_F(ImageTest, Image_FitOfATallPictureLeavesBandsLeftAndRight) {
    auto form = MakeForm();
    auto image = MakeImage(form->Control(), 200, 50, &TQXImage::Fit);
    image->Setup();
    // Here the height limits the scale. 10x10 grows by 5 to 50x50, which leaves (200 - 50) / 2 =
    // 75 columns on both sides.
    auto picture = Filled(10, 10, kBlue);
    LoadBitmap(*image, picture.get());
    display.RunUntilIdle();
    const HWND h = image->Control();
    EXPECT_EQ(CountColor(h, kRed, RECT{0, 0, 75, 50}), 75 * 50);
    EXPECT_EQ(CountColor(h, kBlue, RECT{75, 0, 125, 50}), 50 * 50);
    EXPECT_EQ(CountColor(h, kRed, RECT{125, 0, 200, 50}), 75 * 50);
}

TEST_F(ImageTest, Image_PlainDrawsUnscaledAndFillsRightAndBelow) {
    auto form = MakeForm();
    auto image = MakeImage(form->Control(), 50, 30, &TQXImage::Plain);
    image->Setup();
    auto picture = Filled(20, 10, kBlue);
    LoadBitmap(*image, picture.get());
    display.RunUntilIdle();
    const HWND h = image->Control();
    EXPECT_EQ(CountColor(h, kBlue, RECT{0, 0, 20, 10}), 200);
    // The uncovered part is L-shaped, so it is counted as two rectangles: 900 to the right over
    // the full height and 400 below the picture. With the 200 blue pixels that makes 1500, the
    // whole control.
    EXPECT_EQ(CountColor(h, kRed, RECT{20, 0, 50, 30}), 30 * 30);
    EXPECT_EQ(CountColor(h, kRed, RECT{0, 10, 20, 30}), 400);

    // A picture larger than the control: the visible part, nothing filled.
    auto large = Filled(80, 80, kBlue);
    // This replaces the first picture, so red left over from the earlier bands would show up as a
    // blue count below 1500.
    LoadBitmap(*image, large.get());
    display.RunUntilIdle();
    EXPECT_EQ(CountColor(h, kBlue, RECT{0, 0, 50, 30}), 1500);
}

TEST_F(ImageTest, Image_StretchCoversTheControlOnePixelPerSourcePixel) {
    auto form = MakeForm();
    auto image = MakeImage(form->Control(), 100, 50, &TQXImage::Stretch);
    image->Setup();
    // Two source pixels over 100 columns give 50 columns each. Smooth is off here, so the border
    // between black and white must stay sharp and the two counts must add up to the whole area.
    auto picture = Filled(2, 1, RGB(0, 0, 0));
    picture->SetPixelAt(1, 0, RGB(255, 255, 255));
    LoadBitmap(*image, picture.get());
    display.RunUntilIdle();
    EXPECT_EQ(CountColor(image->Control(), RGB(0, 0, 0), RECT{0, 0, 50, 50}), 2500);
    EXPECT_EQ(CountColor(image->Control(), RGB(255, 255, 255), RECT{50, 0, 100, 50}), 2500);
}

TEST_F(ImageTest, Image_LoadWithAStringAndUnconnectedBitmapChangesNothing) {
    auto form = MakeForm();
    auto image = MakeImage(form->Control(), 30, 20, &TQXImage::Stretch);
    // AutoSize is on so that a load wrongly accepted would also show as a changed client size.
    image->AutoSize = true;
    image->Setup();
    TData text = Str("not a picture");
    Fire(MakeLink<&TQXImage::Load>(0, image.get()), text);
    EXPECT_TRUE(image->PictureBitmap().Empty());
    RECT r{};
    GetClientRect(image->Control(), &r);
    EXPECT_EQ(r, (RECT{0, 0, 30, 20}));
}

TEST_F(ImageTest, Image_LoadWithBitmapConnectedTakesThePulledBitmapUnlessBreak) {
    auto form = MakeForm();
    auto image = MakeImage(form->Control(), 30, 20, &TQXImage::Stretch);
    image->Setup();
    // The two bitmaps differ in width, so the picture's width alone tells whether the pulled one
    // (3) or the fired one (5) was taken.
    auto pulled = Filled(3, 3, kBlue);
    auto fired = Filled(5, 5, kRed);
    TData answer;
    MakeBitmap(pulled.get(), answer);
    Source source(answer);
    image->Bitmap = source.Link();
    LoadBitmap(*image, fired.get());
    EXPECT_EQ(image->PictureBitmap().Width(), 3);
    EXPECT_EQ(source.pulls, 1);

    // Another kind pulled: nothing, and no fall-back on the fired bitmap.
    image->PictureBitmap().Reset(0, 0);
    // The picture was emptied just before. Otherwise the 3x3 one from the first step would remain,
    // and the check could not show that nothing new was taken.
    source.value = Int(7);
    LoadBitmap(*image, fired.get());
    EXPECT_TRUE(image->PictureBitmap().Empty());

    // Break: the fired bitmap.
    TData brk;
    // A pulled value of this kind, unlike the integer above, makes Load fall back on the value it
    // was fired with.
    brk.Kind = dtBreak;
    source.value = brk;
    LoadBitmap(*image, fired.get());
    EXPECT_EQ(image->PictureBitmap().Width(), 5);
    // The element keeps a copy of its own.
    fired->Fill(kBlue);
    EXPECT_EQ(image->PictureBitmap().PixelAt(0, 0), kRed);
}

TEST_F(ImageTest, Image_PictureLendsTheElementsOwnBitmapShownAfterRefresh) {
    auto form = MakeForm();
    auto image = MakeImage(form->Control(), 11, 9, &TQXImage::Plain);
    image->Setup();
    auto picture = Filled(11, 9, RGB(255, 255, 255));
    LoadBitmap(*image, picture.get());
    display.RunUntilIdle();
    TData lent;
    Pull(MakeLink<&TQXImage::Picture>(0, image.get()), lent);
    ASSERT_EQ(lent.Type(), dtBitmap);
    // The pull hands out the address of the element's own bitmap, not a copy, so drawing through
    // lent.Ref changes the picture itself.
    ASSERT_EQ(lent.Ref, &image->PictureBitmap());
    static_cast<platform::Bitmap*>(lent.Ref)->SetPixelAt(3, 4, RGB(0, 0, 0));
    // Writing into the lent bitmap does not repaint anything. The screen keeps the old white pixel
    // until Refresh is fired and the display has run.
    EXPECT_EQ(display.Pixel(image->Control(), {3, 4}), RGB(255, 255, 255));
    TData none;
    Fire(MakeLink<&TQXImage::Refresh>(0, image.get()), none);
    display.RunUntilIdle();
    EXPECT_EQ(display.Pixel(image->Control(), {3, 4}), RGB(0, 0, 0));
}

TEST_F(ImageTest, Image_AutoSizeTakesTheLoadedPicturesSize) {
    auto form = MakeForm();
    auto image = MakeImage(form->Control(), 100, 100, &TQXImage::Stretch);
    image->AutoSize = true;
    image->Setup();
    auto picture = Filled(32, 16, kBlue);
    LoadBitmap(*image, picture.get());
    RECT r{};
    // The size is read without running the display first, so the resize has to happen inside Load.
    GetClientRect(image->Control(), &r);
    EXPECT_EQ(r, (RECT{0, 0, 32, 16}));
}

TEST_F(ImageTest, Image_ResourceBitmapsBecomeThePictureAndSmoothPicksTheMode) {
    platform::Bitmap white(176, 144);
    white.Fill(RGB(255, 255, 255));
    RegisterBitmapResource("BITMAP0", white);
    auto form = MakeForm();
    auto image = MakeImage(form->Control(), 176, 144, &TQXImage::Stretch, true);
    EXPECT_EQ(image->StretchMode(), HALFTONE);
    image->Smooth(false);
    EXPECT_EQ(image->StretchMode(), COLORONCOLOR);
    image->SetPictureHandle(LoadBitmapA(nullptr, "BITMAP0"));
    image->SetPictureHandle(nullptr);  // ignored
    // LoadBitmapA returns null for an unknown name. Like the explicit null above, this must leave
    // the 176x144 picture in place.
    image->SetPictureHandle(LoadBitmapA(nullptr, "NO SUCH BITMAP"));
    EXPECT_EQ(image->PictureBitmap().Width(), 176);
    EXPECT_EQ(image->PictureBitmap().Height(), 144);
    // The picture was set before Setup, so this also shows that such a picture survives Setup and
    // gets painted.
    image->Setup();
    display.RunUntilIdle();
    EXPECT_EQ(CountColor(image->Control(), RGB(255, 255, 255), RECT{0, 0, 176, 144}), 176 * 144);
}

TEST_F(ImageTest, Image_ClickFiresOnClick) {
    auto form = MakeForm();
    auto image = MakeImage(form->Control(), 30, 20, &TQXImage::Stretch);
    image->Setup();
    Recorder clicks;
    image->OnClick = clicks.Link();
    display.Click(image->Control(), {5, 5});
    EXPECT_EQ(clicks.Count(), 1);
}

}  // namespace
