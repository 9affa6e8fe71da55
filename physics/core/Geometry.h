#pragma once
#include <vector>

#include <box2d/b2_math.h>

// Shape kinds of a Geometry record; the same numbers are used by the map data files.
enum GeometryTypeEnum : int {
    GEOMETRY_BOX = 0,            // width x height at center, turned by angle
    GEOMETRY_CIRCLE = 1,         // diameter width at center
    GEOMETRY_POLYGON = 2,        // convex polygon of vertices, any order, at most 8
    GEOMETRY_DROP_EDGES = 3,     // edge chain along vertices, one-way and drop-through
    GEOMETRY_SOLID_EDGES = 4,    // edge chain solid from both sides
    GEOMETRY_ONE_WAY_EDGES = 5,  // edge chain, one-way
};
static_assert(GEOMETRY_BOX == 0 && GEOMETRY_CIRCLE == 1 && GEOMETRY_POLYGON == 2 && GEOMETRY_DROP_EDGES == 3 &&
                  GEOMETRY_SOLID_EDGES == 4 && GEOMETRY_ONE_WAY_EDGES == 5,
              "shape kinds are stored in the map data files");

// One shape record from which map and entity bodies are built. A value type: copies
// copy the vertex list. Lengths in world units, angle in radians.
struct Geometry {
    int type = GEOMETRY_BOX;  // a GeometryTypeEnum; other values build nothing
    float width = 0;
    float height = 0;
    b2Vec2 center = b2Vec2(0, 0);
    float angle = 0;
    std::vector<b2Vec2> vertices;  // polygons: any order; edge chains: path order

    // An unturned w x h box at centre.
    static Geometry Box(float w, float h, b2Vec2 centre) {
        Geometry g;
        g.width = w;
        g.height = h;
        g.center = centre;
        return g;
    }
};
