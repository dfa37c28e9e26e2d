// The whole sampling and recognition pipeline without a main window: a
// window showing a known picture stands in for the preview panel, the frame
// sampling sub-schema sits in a container whose data points are fed by
// hand, and its record output goes to the training store.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/SamplerDriver.h"
#include "app/StoreDriver.h"
#include "platform/os/Cp1251.h"
#include "platform/window/Paint.h"
#include "platform/window/WindowTree.h"
#include "runtime/qxHub.h"
#include "runtime/qxMemory.h"
#include "runtime/qxMultiElement.h"
#include "tests/support/HeadlessDisplay.h"
#include "tests/support/PicturePreview.h"
#include "tests/support/Recorder.h"

namespace {

using namespace platform;
using testsupport::Recorder;

class SamplingPipeline : public ::testing::Test {
protected:
    void SetUp() override {
        window = preview.Window();
        ASSERT_NE(window, 0);

        sampler = std::make_unique<app::SamplerDriver>(0, 390, "A");
        store = std::make_unique<app::StoreDriver>();
        recordHub.SetOutCount(2);
        sampler->SetPreviewWindow(window);
        sampler->SetGridDoneLink(MakeLink<&Recorder::Take>(0, &gridDone));
        sampler->SetRecordLink(MakeLink<&TQXHub::Distribute>(0, &recordHub));
        recordHub.OnOut[0] = MakeLink<&Recorder::Take>(0, &records);
        recordHub.OnOut[1] = store->PresentLink();
        EnableEvents();
    }

    void TearDown() override {
        DisableEvents();
        sampler.reset();
        store.reset();
    }

    // Paints block (x, y) of the preview in one colour.
    void SetCell(int x, int y, COLORREF color) { preview.SetBlock(x, y, color); }

    void Sample() {
        InvalidateRect(window, nullptr, true);
        display.RunUntilIdle();
        sampler->Sample();
    }

    std::string LastRecord() const { return std::string(records.hits.back().value.StrValue.View()); }

    headless::Display display;
    testsupport::PicturePreview preview;
    HWND window = 0;
    TQXHub recordHub;
    Recorder gridDone, records;
    std::unique_ptr<app::SamplerDriver> sampler;
    std::unique_ptr<app::StoreDriver> store;
};

TEST_F(SamplingPipeline, PatternFollowsTheCellsRowByRowWithTheThresholdRule) {
    // Brightness sums chosen around the threshold 390: below is dark.
    std::string expected;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 11; ++x) {
            const int n = y * 11 + x;
            COLORREF color = RGB(255, 255, 255);
            if (n % 3 == 0) color = RGB(0, 0, 0);
            if (n % 7 == 0) color = RGB(130, 130, 130);   // sum 390: light
            if (n % 11 == 5) color = RGB(129, 130, 130);  // sum 389: dark
            SetCell(x, y, color);
            const int sum = GetRValue(color) + GetGValue(color) + GetBValue(color);
            expected += sum < 390 ? '0' : '1';
        }
    Sample();

    ASSERT_EQ(records.hits.size(), 1u);
    EXPECT_EQ(LastRecord(), "A=" + expected);
    ASSERT_EQ(gridDone.hits.size(), 1u);
    EXPECT_EQ(gridDone.hits[0].value.IntValue, 9);
    EXPECT_EQ(sampler->Thumbnail().loads, 1);
    ASSERT_EQ(sampler->Thumbnail().picture.Width(), 11);
    for (int n = 0; n < 99; ++n) {
        const COLORREF want = expected[n] == '0' ? RGB(0, 0, 0) : RGB(255, 255, 255);
        EXPECT_EQ(sampler->Grid().picture.PixelAt(n % 11, n / 11), want) << "cell " << n;
    }
}

TEST_F(SamplingPipeline, ThresholdBoundsMakeEveryOrOnlyBlackCellsDark) {
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 11; ++x) SetCell(x, y, (x + y) % 2 ? RGB(255, 255, 255) : RGB(0, 0, 0));
    sampler->SetThreshold(785);
    Sample();
    EXPECT_EQ(LastRecord(), "A=" + std::string(99, '0'));

    sampler->SetThreshold(1);
    sampler->SetLabel("");
    Sample();
    std::string expected;
    for (int n = 0; n < 99; ++n) expected += (n % 11 + n / 11) % 2 ? '1' : '0';
    EXPECT_EQ(LastRecord(), "=" + expected);
}

TEST_F(SamplingPipeline, LearntFrameIsRecognisedWithFullScore) {
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 11; ++x) SetCell(x, y, x < y ? RGB(0, 0, 0) : RGB(200, 200, 200));
    store->OpenStore();
    // Whatever the file beside the test program held (other tests may write
    // it meanwhile), the test starts from no samples.
    store->ForgetAll();
    Sample();
    EXPECT_EQ(store->ResultText(), "0проц.="_cp);

    sampler->SetLabel("Треугольник"_cp);
    store->Remember();
    const int before = store->Recognitions();
    Sample();  // learnt, not recognised
    EXPECT_EQ(store->Recognitions(), before);

    sampler->SetLabel("other");
    Sample();
    EXPECT_EQ(store->Recognitions(), before + 1);
    EXPECT_EQ(store->ResultText(), std::string("99проц.=Треугольник"_cp));
}

}  // namespace
