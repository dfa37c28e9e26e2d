#pragma once
// The values of a track bar and the rules between them: the range, the
// position (always inside the range), line and page sizes, tick marks and
// the selection range. The window procedure (TrackBar.cpp) changes it
// through these operations; geometry and painting read it.

#include <cstdint>
#include <vector>

namespace platform {

class TrackBarState {
public:
    int32_t Min() const { return min_; }
    int32_t Max() const { return max_; }
    int32_t Pos() const { return pos_; }
    int32_t LineSize() const { return lineSize_; }
    int32_t PageSize() const { return pageSet_ ? pageSize_ : DefaultPage(); }
    int32_t TicFreq() const { return ticFreq_; }
    int32_t SelStart() const { return selStart_; }
    int32_t SelEnd() const { return selEnd_; }
    const std::vector<int32_t>& Tics() const { return tics_; }

    // A position clamped into the range.
    int32_t Clamp(int32_t pos) const;
    // Each answers whether the position changed.
    bool SetPos(int32_t pos);
    bool SetRange(int32_t min, int32_t max);
    bool SetRangeMin(int32_t min) { return SetRange(min, max_); }
    bool SetRangeMax(int32_t max) { return SetRange(min_, max); }

    void SetLineSize(int32_t size) { lineSize_ = size; }
    // The page size; a value of 0 or less goes back to the default, a
    // fifth of the range.
    void SetPageSize(int32_t size);
    void SetTicFreq(int32_t freq) { ticFreq_ = freq; }
    // Adds a tick strictly inside the range; false outside it.
    bool SetTic(int32_t pos);
    void ClearTics() { tics_.clear(); }
    void SetSel(int32_t start, int32_t end);
    void SetSelStart(int32_t start) { SetSel(start, selEnd_); }
    void SetSelEnd(int32_t end) { SetSel(selStart_, end); }

    // Every tick position, ascending: the range's ends, one every TicFreq
    // from the lowest position with `autoTicks`, and the added ones.
    std::vector<int32_t> TickPositions(bool autoTicks) const;
    // Where a scroll code moves the position from now (TB_LINEUP ...
    // TB_BOTTOM); other codes leave it.
    int32_t Target(uint16_t code) const;

private:
    int32_t DefaultPage() const;

    int32_t min_ = 0;
    int32_t max_ = 100;
    int32_t pos_ = 0;
    int32_t lineSize_ = 1;
    int32_t pageSize_ = 0;
    bool pageSet_ = false;
    int32_t ticFreq_ = 1;
    std::vector<int32_t> tics_;
    int32_t selStart_ = 0;
    int32_t selEnd_ = 0;
};

}  // namespace platform
