#pragma once
// An input point that records every value fired at it, with the point index
// of the link it came through, so one recorder can stand behind several
// points and tell them apart.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/Share.h"

namespace testsupport {

class Recorder {
public:
    struct Hit {
        uint16_t point;
        // As it came: its Next is only valid while the firing lasts.
        TData value;
        // Copies of the values chained behind it (Next), in order.
        std::vector<TData> chained;
    };

    void Take(TData& data, uint16_t point) {
        Hit hit{point, data, {}};
        for (const TData* d = data.Next; d; d = d->Next) hit.chained.push_back(*d);
        hits.push_back(std::move(hit));
        if (onHit) onHit(data);
    }
    TLink Link(uint16_t point = 0) { return MakeLink<&Recorder::Take>(point, this); }

    std::vector<Hit> hits;
    // Runs after a value is recorded, inside the firing; may change the
    // value the firing element sees afterwards.
    std::function<void(TData&)> onHit;

    int Count() const { return int(hits.size()); }
    int Count(uint16_t point) const {
        int n = 0;
        for (const Hit& h : hits) n += h.point == point;
        return n;
    }
    bool Empty() const { return hits.empty(); }
    const TData& Last() const { return hits.back().value; }
    const TData& operator[](std::size_t i) const { return hits[i].value; }
    void Clear() { hits.clear(); }

    // The integer field of every value, whatever its kind.
    std::vector<int32_t> Integers() const {
        std::vector<int32_t> out;
        for (const Hit& h : hits) out.push_back(h.value.IntValue);
        return out;
    }
    // The integers fired, in order; values of another kind as INT32_MIN.
    std::vector<int32_t> Ints() const {
        std::vector<int32_t> out;
        for (const Hit& h : hits) out.push_back(h.value.Type() == dtInteger ? h.value.IntValue : INT32_MIN);
        return out;
    }
    // Every value as text.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const Hit& h : hits) out.push_back(ToString(h.value).Str());
        return out;
    }
    // "point:text" for every value, in arrival order.
    std::vector<std::string> Log() const {
        std::vector<std::string> out;
        for (const Hit& h : hits) out.push_back(std::to_string(h.point) + ":" + ToString(h.value).Str());
        return out;
    }
    // The integer fields of value `i` and of the values chained behind it.
    std::vector<int32_t> Chain(std::size_t i) const {
        std::vector<int32_t> out{hits[i].value.IntValue};
        for (const TData& d : hits[i].chained) out.push_back(d.IntValue);
        return out;
    }
    // The point of every value, in arrival order.
    std::vector<uint16_t> Order() const {
        std::vector<uint16_t> out;
        for (const Hit& h : hits) out.push_back(h.point);
        return out;
    }
};

}  // namespace testsupport
