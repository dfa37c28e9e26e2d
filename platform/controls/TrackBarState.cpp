/*
 * Keeps the numbers of a track bar consistent without touching a window. Position changes pass
 * through SetPos and Clamp, and a new range clamps the current position again. Steps are computed
 * in 64 bits, so values near the ends of int32_t do not wrap.
 */
#include "platform/controls/TrackBarState.h"

#include <algorithm>

#include "platform/controls/TrackBarConstants.h"

namespace platform {

// The lower bound is applied last and so wins: with min 10 and max 5, any position becomes 10.
int32_t TrackBarState::Clamp(int32_t pos) const {
    // A range given upside down keeps the position at its lowest end.
    return std::max(min_, std::min(pos, max_));
}

bool TrackBarState::SetPos(int32_t pos) {
    const int32_t old = pos_;
    pos_ = Clamp(pos);
    return pos_ != old;
}

bool TrackBarState::SetRange(int32_t min, int32_t max) {
    min_ = min;
    max_ = max;
    return SetPos(pos_);
}

void TrackBarState::SetPageSize(int32_t size) {
    pageSet_ = size > 0;
    pageSize_ = size;
}

// A range of 0 to 100 gives 20; 0 to 3 would give 0 and is raised to 1, so that paging still
// moves.
int32_t TrackBarState::DefaultPage() const { return std::max<int32_t>(1, int32_t((int64_t(max_) - min_) / 5)); }

// The ends are refused because TickPositions adds them itself. A duplicate answers true but is not
// stored twice, and inserting at the lower bound keeps the list sorted.
bool TrackBarState::SetTic(int32_t pos) {
    if (pos <= min_ || pos >= max_) return false;
    const auto at = std::lower_bound(tics_.begin(), tics_.end(), pos);
    if (at == tics_.end() || *at != pos) tics_.insert(at, pos);
    return true;
}

void TrackBarState::SetSel(int32_t start, int32_t end) {
    selStart_ = Clamp(start);
    selEnd_ = Clamp(end);
}

std::vector<int32_t> TrackBarState::TickPositions(bool autoTicks) const {
    std::vector<int32_t> out{min_};
    if (autoTicks && ticFreq_ > 0)
        for (int64_t p = int64_t(min_) + ticFreq_; p < max_; p += ticFreq_) out.push_back(int32_t(p));
    out.insert(out.end(), tics_.begin(), tics_.end());
    if (max_ > min_) out.push_back(max_);
    // Sorting first lets unique drop duplicates: range 0 to 10, frequency 4 and an added 4 give 0,
    // 4, 8, 10.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

int32_t TrackBarState::Target(uint16_t code) const {
    const int64_t pos = pos_;
    switch (code) {
    case TB_LINEUP: return Clamp(int32_t(std::max<int64_t>(INT32_MIN, pos - lineSize_)));
    case TB_LINEDOWN: return Clamp(int32_t(std::min<int64_t>(INT32_MAX, pos + lineSize_)));
    case TB_PAGEUP: return Clamp(int32_t(std::max<int64_t>(INT32_MIN, pos - PageSize())));
    case TB_PAGEDOWN: return Clamp(int32_t(std::min<int64_t>(INT32_MAX, pos + PageSize())));
    case TB_TOP: return min_;
    case TB_BOTTOM: return Clamp(max_);
    default: return pos_;
    }
}

}  // namespace platform
