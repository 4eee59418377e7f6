#pragma once
// Test doubles for the navigation tests: a circle-overlap query over axis-aligned rectangles
// in the 2D physics plane.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/nav/GridGraph.h"

namespace navtest {

/// Rectangles on layers; a circle touches one when its centre is closer than its radius.
struct RectWorld : platform::CircleOverlapQuery {
    struct Rect {
        platform::Vec2 lo, hi;
        int layer;
    };
    std::vector<Rect> rects;
    mutable int queries = 0;

    void add(platform::Vec2 lo, platform::Vec2 hi, int layer) { rects.push_back({lo, hi, layer}); }

    bool overlaps_circle(platform::Vec2 c, float radius, std::uint32_t mask) const override {
        ++queries;
        for (const Rect& r : rects) {
            if (!(mask & (1u << r.layer))) continue;
            float dx = std::max({r.lo.x - c.x, 0.0f, c.x - r.hi.x});
            float dy = std::max({r.lo.y - c.y, 0.0f, c.y - r.hi.y});
            if (dx * dx + dy * dy < radius * radius) return true;
        }
        return false;
    }
};

} // namespace navtest
