/*
 * Meets a vertical probe with single segments, and from that tells whether a point has a path
 * within a given depth below it.
 */
#include "physics/control/AIPath.h"

#include <algorithm>

bool AIPath::VerticalCrossing(float x, float low, float high, b2Vec2 s0, b2Vec2 s1, b2Vec2& out) {
    const float left = std::min(s0.x, s1.x), right = std::max(s0.x, s1.x);
    if (!(x >= left && x <= right)) return false;  // also refuses NaN
    float y;
    if (right - left <= 1e-6f) {
        // An upright segment has no slope to divide by, so the ranges are compared instead:
        // heights 2 to 8 probed from 0 to 5 give 5.
        const float top = std::max(s0.y, s1.y), bottom = std::min(s0.y, s1.y);
        if (top < low || bottom > high) return false;
        y = std::min(top, high);
    } else {
        y = s0.y + (s1.y - s0.y) * (x - s0.x) / (s1.x - s0.x);
    }
    if (!(y >= low && y <= high)) return false;
    out.Set(x, y);
    return true;
}

bool AIPath::CheckPoint(const b2Vec2& p, float depth) const {
    b2Vec2 hit;
    for (size_t i = 0; i + 1 < vertices.size(); ++i)
        if (VerticalCrossing(p.x, p.y - depth, p.y, vertices[i], vertices[i + 1], hit)) return true;
    return false;
}
