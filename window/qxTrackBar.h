#pragma once
// A track bar ("msctls_trackbar32"). Its position is pulled through
// Position; the user's changes fire OnStart at the first change of a drag
// or scroll sequence, OnPosition for every change, and OnStop at its end.
// The notifications reach the element through a procedure attached to the
// parent window, one per parent for all its track bars.

#include <cstdint>

#include "window/Win.h"

class TQXTrackBar : public TQXWin {
public:
    using TQXWin::TQXWin;

    // value point
    void Position(TData& data, uint16_t index);
    // output points
    TLink OnPosition;
    TLink OnStart;
    TLink OnStop;

    // properties
    uint8_t Orientation = 0;  // 0 horizontal, 1 vertical
    uint8_t TickMarks = 0;    // 0 below or right, 1 above or left, 2 both sides
    bool ToolTips = false;
    int32_t TickFrequency = 0;
    int32_t Max = 0;
    int32_t Min = 0;
    int32_t InitialPosition = 0;  // the Position property: where the thumb starts
    int32_t ThumbLength = 0;

    bool Tracking() const { return tracking_; }
    // The tag all track bar elements share (0 until the first is set up).
    static int32_t Tag();

    void Setup() override;  // 10

private:
    static void ScrollProc(const platform::MSG& msg);
    void ScrollNotify(uint16_t code);
    int32_t CurrentPosition() const;

    bool tracking_ = false;
};
