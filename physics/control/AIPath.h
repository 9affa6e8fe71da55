#pragma once
#include <vector>

#include <box2d/b2_math.h>

#include "physics/control/AILink.h"

// One walkable path of a map for the bots: a polyline along a surface a fighter can stand
// on, in world units and path order, with the links that lead into it. A value type:
// copying copies vertices and links. The map loader fills it; each bot keeps its own copy
// and completes the links.
struct AIPath {
    std::vector<b2Vec2> vertices;
    std::vector<AILink> links;
    int mark = -1;  // the route search keeps the predecessor path index here

    // Whether the vertical segment from p down to p - (0, depth) meets the polyline, both
    // ends of every segment included.
    bool CheckPoint(const b2Vec2& p, float depth) const;

    // Where the vertical line at x meets the segment s0-s1 between heights low and high,
    // ends included; a vertical segment is met at its highest point within the range.
    static bool VerticalCrossing(float x, float low, float high, b2Vec2 s0, b2Vec2 s1, b2Vec2& out);
};
