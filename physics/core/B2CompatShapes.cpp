/*
 * Builds Box2D polygons, boxes, circles and edges from raw numbers, and answers false for input
 * that is not finite, lies too far out or is too small, instead of letting an assert stop the
 * program. The builders make their own early checks, write into the shape the caller supplies and
 * end in IsShapeValid, which can also judge a shape made elsewhere. As that last check follows the
 * writing, a shape is fit for use only when the answer was true.
 */
#include <cfloat>

#include "physics/core/B2Compat.h"

namespace {

// Twice the area sums of b2PolygonShape's centroid and mass code (relative to the first
// vertex, in the same order), so that our test answers as Box2D's asserts would.
float PolygonArea(const b2Vec2* v, int count, b2Vec2* centroid) {
    b2Vec2 c(0, 0);
    float area = 0;
    // Working relative to the first vertex keeps the products small for a polygon far from the
    // origin, where rounding would swamp a small area.
    const b2Vec2 s = v[0];
    const float inv3 = 1.0f / 3.0f;
    for (int i = 0; i < count; ++i) {
        b2Vec2 p1 = v[0] - s;
        b2Vec2 p2 = v[i] - s;
        b2Vec2 p3 = i + 1 < count ? v[i + 1] - s : v[0] - s;
        // Signed: counter-clockwise vertices sum to a positive area and clockwise ones to a
        // negative, so a test against MIN_AREA also refuses the wrong winding. The unit square
        // adds 0, 0.5, 0.5 and 0, giving 1.
        float triangle = 0.5f * b2Cross(p2 - p1, p3 - p1);
        area += triangle;
        c += triangle * inv3 * (p1 + p2 + p3);
    }
    if (centroid && area > 0) *centroid = (1.0f / area) * c + s;
    return area;
}

// Keeps a margin above Box2D's own limit (area > FLT_EPSILON) for rounding.
constexpr float MIN_AREA = 2 * FLT_EPSILON;

bool WithinReach(float v) { return B2Compat::IsFinite(v) && b2Abs(v) <= B2Compat::MAX_SHAPE_COORDINATE; }
bool WithinReach(const b2Vec2& v) { return WithinReach(v.x) && WithinReach(v.y); }

bool EdgesLongEnough(const b2Vec2* v, int count) {
    for (int i = 0; i < count; ++i) {
        b2Vec2 edge = v[i + 1 < count ? i + 1 : 0] - v[i];
        // Negated so that a NaN length fails too; a plain <= would let it through.
        if (!(edge.LengthSquared() > b2_epsilon * b2_epsilon)) return false;
    }
    return true;
}

}  // namespace

bool B2Compat::SafePolygon(const b2Vec2* points, int count, b2PolygonShape& out) {
    if (!points || count < 3) return false;
    int n = count < b2_maxPolygonVertices ? count : b2_maxPolygonVertices;  // 2.3.2 keeps the first 8

    // Weld with 2.3.2's tolerance: squared distance below half the linear slop (0.05 apart).
    b2Vec2 ps[b2_maxPolygonVertices];
    int unique = 0;
    for (int i = 0; i < n; ++i) {
        if (!WithinReach(points[i])) return false;
        bool isNew = true;
        for (int j = 0; j < unique && isNew; ++j)
            if (b2DistanceSquared(points[i], ps[j]) < 0.5f * b2_linearSlop) isNew = false;
        if (isNew) ps[unique++] = points[i];
    }
    if (unique < 3) return false;

    // Gift wrapping from the rightmost point, as Box2D does it; collinear input gives
    // fewer than 3 hull points.
    int i0 = 0;
    float x0 = ps[0].x;
    for (int i = 1; i < unique; ++i) {
        float x = ps[i].x;
        // Ties on x go to the lower point, so the start is a true corner and not a point midway
        // along a vertical side.
        if (x > x0 || (x == x0 && ps[i].y < ps[i0].y)) {
            i0 = i;
            x0 = x;
        }
    }
    int hull[b2_maxPolygonVertices];
    int m = 0;
    int ih = i0;
    for (;;) {
        // An eight-sided hull fills the last slot and leaves through the break below, so only a
        // ninth corner gets here, before it could write past hull.
        if (m >= b2_maxPolygonVertices) return false;  // never closes: refuse
        hull[m] = ih;
        int ie = 0;
        for (int j = 1; j < unique; ++j) {
            if (ie == ih) {
                ie = j;
                continue;
            }
            b2Vec2 r = ps[ie] - ps[hull[m]];
            b2Vec2 v = ps[j] - ps[hull[m]];
            float c = b2Cross(r, v);
            // A negative cross product puts ps[j] to the right of the candidate, so the outermost
            // point wins and the walk runs counter-clockwise. For (0,0), (1,0), (1,1), (0,1) it
            // starts at index 1, where c = -1 replaces candidate 0 with 2.
            if (c < 0.0f) ie = j;
            // Of points in one line the farthest wins, which drops those in the middle of a side.
            if (c == 0.0f && v.LengthSquared() > r.LengthSquared()) ie = j;
        }
        ++m;
        ih = ie;
        if (ie == i0) break;
    }
    if (m < 3) return false;

    b2Vec2 vertices[b2_maxPolygonVertices];
    for (int i = 0; i < m; ++i) vertices[i] = ps[hull[i]];
    if (!EdgesLongEnough(vertices, m)) return false;
    b2Vec2 centroid(0, 0);
    if (!(PolygonArea(vertices, m, &centroid) > MIN_AREA)) return false;

    // What b2PolygonShape::Set would store; filled here so that no assert can fire.
    out.m_radius = b2_polygonRadius;
    out.m_count = m;
    for (int i = 0; i < m; ++i) {
        out.m_vertices[i] = vertices[i];
        b2Vec2 edge = vertices[i + 1 < m ? i + 1 : 0] - vertices[i];
        // Turns the edge a quarter clockwise, which points outwards on a counter-clockwise hull:
        // edge (0,1) gives normal (1,0).
        out.m_normals[i] = b2Cross(edge, 1.0f);
        out.m_normals[i].Normalize();
    }
    out.m_centroid = centroid;
    return IsShapeValid(&out);
}

bool B2Compat::SafePolygon(const std::vector<b2Vec2>& points, b2PolygonShape& out) {
    return SafePolygon(points.data(), static_cast<int>(points.size()), out);
}

bool B2Compat::SafeBox(float halfWidth, float halfHeight, const b2Vec2& centre, float angle, b2PolygonShape& out) {
    if (!IsFinite(halfWidth) || !IsFinite(halfHeight) || !IsFinite(centre) || !IsFinite(angle)) return false;
    // The product is the box's full area: half sizes of 0.0002 give 1.6e-7, below MIN_AREA at
    // about 2.4e-7, and are refused.
    if (!(halfWidth > 0) || !(halfHeight > 0) || !(4 * halfWidth * halfHeight > MIN_AREA)) return false;
    out.SetAsBox(halfWidth, halfHeight, centre, angle);
    return IsShapeValid(&out);
}

bool B2Compat::SafeCircle(float radius, const b2Vec2& centre, b2CircleShape& out) {
    if (!IsFinite(radius) || !(radius > 0) || !IsFinite(centre)) return false;
    out.m_radius = radius;
    out.m_p = centre;
    return IsShapeValid(&out);
}

bool B2Compat::MakeTwoSidedEdge(const b2Vec2& v1, const b2Vec2& v2, b2EdgeShape& out) {
    if (!IsFinite(v1) || !IsFinite(v2)) return false;
    if (b2Abs(v1.x - v2.x) < 0.00001f && b2Abs(v1.y - v2.y) < 0.00001f) return false;
    out.SetTwoSided(v1, v2);
    return IsShapeValid(&out);
}

bool B2Compat::IsShapeValid(const b2Shape* shape) {
    // The finite test is needed besides the range, as a NaN radius would pass both comparisons.
    if (!shape || !IsFinite(shape->m_radius) || shape->m_radius < 0 || shape->m_radius > MAX_SHAPE_COORDINATE)
        return false;
    switch (shape->GetType()) {
        case b2Shape::e_circle: {
            auto* c = static_cast<const b2CircleShape*>(shape);
            return c->m_radius > 0 && WithinReach(c->m_p) && WithinReach(b2Abs(c->m_p.x) + c->m_radius) &&
                   WithinReach(b2Abs(c->m_p.y) + c->m_radius);
        }
        case b2Shape::e_polygon: {
            auto* p = static_cast<const b2PolygonShape*>(shape);
            if (p->m_count < 3 || p->m_count > b2_maxPolygonVertices || !WithinReach(p->m_centroid)) return false;
            for (int i = 0; i < p->m_count; ++i)
                if (!WithinReach(p->m_vertices[i]) || !IsFinite(p->m_normals[i])) return false;
            return EdgesLongEnough(p->m_vertices, p->m_count) &&
                   PolygonArea(p->m_vertices, p->m_count, nullptr) > MIN_AREA;
        }
        case b2Shape::e_edge: {
            auto* e = static_cast<const b2EdgeShape*>(shape);
            return WithinReach(e->m_vertex0) && WithinReach(e->m_vertex1) && WithinReach(e->m_vertex2) &&
                   WithinReach(e->m_vertex3);
        }
        case b2Shape::e_chain: {
            auto* c = static_cast<const b2ChainShape*>(shape);
            if (c->m_count < 2 || !c->m_vertices) return false;
            for (int i = 0; i < c->m_count; ++i)
                if (!WithinReach(c->m_vertices[i])) return false;
            return WithinReach(c->m_prevVertex) && WithinReach(c->m_nextVertex);
        }
        default:
            return false;
    }
}
