/*
 * Builds Box2D bodies from sizes, point lists and Geometry records, and changes or queries
 * existing bodies. The factories pass their numbers through B2Compat's shape builders, then
 * through NewBody and AddShape. Those for a single shape make the shape first and give up without
 * a body if it fails; those that gather records or segments into one body make the body first and
 * return it even when no part could be added. The polyline search relies on edges having been
 * added in vertex order, as CreateLayerBone does.
 */
#include "physics/core/CorePhysicUtility.h"

#include <algorithm>
#include <cmath>

#include "physics/core/B2Compat.h"
#include "physics/core/PhysicConstants.h"
#include "shell/GameUtility.h"

// Not a constant: AddShape's default argument reads it at each call, so a new value applies to
// fixtures made afterwards and leaves existing ones alone.
float DEFAULT_DENSITY = 1.0f;

namespace {

// The points a polygon record keeps: a polygon holds at most 8 (the rest are beyond what
// map data may give), so a list of any length is cut before it is sorted.
std::vector<b2Vec2> PolygonPoints(const Geometry& g) {
    const std::size_t kept = std::min<std::size_t>(g.vertices.size(), b2_maxPolygonVertices);
    return std::vector<b2Vec2>(g.vertices.begin(), g.vertices.begin() + static_cast<std::ptrdiff_t>(kept));
}

b2Body* NewBody(b2World* world, b2BodyType type, b2Vec2 position, float angle) {
    b2BodyDef def;
    def.type = type;
    def.position = position;
    def.angle = angle;
    def.linearDamping = DEFAULT_DAMPING;
    def.angularDamping = DEFAULT_DAMPING;
    return B2Compat::CreateBody(world, def);
}

b2Fixture* AddShape(b2Body* body, const b2Shape& shape, int group, float density = DEFAULT_DENSITY,
                    uint16_t category = 0x0001) {
    b2FixtureDef def;
    def.shape = &shape;
    def.density = density;
    def.friction = DEFAULT_FRICTION;
    def.restitution = 0;
    def.filter.categoryBits = category;
    def.filter.maskBits = COLLIDE_ALL;
    // The group has to fit in 16 bits: 40000 would arrive as -25536, and Box2D treats a shared
    // negative group as never colliding but a shared positive one as always colliding.
    def.filter.groupIndex = static_cast<int16>(group);
    return B2Compat::CreateFixture(body, def);
}

// The body of a one-shape factory, or nothing when the shape cannot be made.
b2Body* SingleShapeBody(b2World* world, const b2Shape& shape, b2Vec2 position, float angle, int group) {
    b2Body* body = NewBody(world, b2_dynamicBody, position, angle);
    if (!body) return nullptr;
    // Without its fixture the body would stay in the world with no one holding it, so it is
    // destroyed before answering null.
    if (!AddShape(body, shape, group)) {
        B2Compat::DestroyBody(body);
        return nullptr;
    }
    return body;
}

}  // namespace

b2Body* CorePhysicUtility::CreateRectBody(b2World* world, float halfWidth, float halfHeight, b2Vec2 position,
                                          float angle, int group) {
    b2PolygonShape box;
    if (!B2Compat::SafeBox(halfWidth, halfHeight, b2Vec2(0, 0), 0, box)) return nullptr;
    return SingleShapeBody(world, box, position, angle, group);
}

b2Body* CorePhysicUtility::CreateCircleBody(b2World* world, float radius, b2Vec2 position, float angle, int group) {
    b2CircleShape circle;
    if (!B2Compat::SafeCircle(radius, b2Vec2(0, 0), circle)) return nullptr;
    return SingleShapeBody(world, circle, position, angle, group);
}

b2Body* CorePhysicUtility::CreatePolygonBody(b2World* world, const std::vector<b2Vec2>& vertices, b2Vec2 position,
                                             float angle, int group) {
    b2PolygonShape polygon;
    if (!B2Compat::SafePolygon(vertices, polygon)) return nullptr;
    return SingleShapeBody(world, polygon, position, angle, group);
}

// Skipped records do not cost the others their fixtures, and the body is returned even if all were
// skipped, so a caller can receive one without fixtures.
b2Body* CorePhysicUtility::CreateCustomBody(b2World* world, b2Vec2 position, float angle, float scale,
                                            const std::vector<Geometry>& geometries, b2Vec2 origin, int group) {
    b2Body* body = NewBody(world, b2_dynamicBody, position, angle);
    if (!body) return nullptr;
    for (const Geometry& g : geometries) {
        // Records are placed relative to origin and then scaled: centre (3,2), origin (1,2) and
        // scale 2 give (4,0).
        b2Vec2 offset = scale * (g.center - origin);
        if (g.type == GEOMETRY_BOX) {
            b2PolygonShape box;
            if (B2Compat::SafeBox(scale * 0.5f * g.width, scale * 0.5f * g.height, offset, g.angle, box))
                AddShape(body, box, group);
        } else if (g.type == GEOMETRY_CIRCLE) {
            b2CircleShape circle;
            if (B2Compat::SafeCircle(scale * 0.5f * g.width, offset, circle)) AddShape(body, circle, group);
        } else if (g.type == GEOMETRY_POLYGON) {
            std::vector<b2Vec2> v = PolygonPoints(g);
            // SafePolygon builds its hull from any order, but its weld keeps the earlier of two
            // near points, so this order decides which one survives.
            ArrangeCouterClockwise(v);
            for (b2Vec2& p : v) p = scale * (p - origin);
            b2PolygonShape polygon;
            if (B2Compat::SafePolygon(v, polygon)) AddShape(body, polygon, group);
        }
    }
    return body;
}

b2Body* CorePhysicUtility::CreateLayerBone(b2World* world, const std::vector<Geometry>& geometries) {
    // Made static from the start: the same body as one turned static after its fixtures,
    // without a dynamic body's mass sums over map-sized offsets on the way.
    b2Body* body = NewBody(world, b2_staticBody, b2Vec2(0, 0), 0);
    if (!body) return nullptr;
    const uint16_t solid = COLLIDE_BODY | COLLIDE_GROUND;
    for (const Geometry& g : geometries) {
        switch (g.type) {
            case GEOMETRY_BOX: {
                b2PolygonShape box;
                if (B2Compat::SafeBox(0.5f * g.width, 0.5f * g.height, g.center, g.angle, box))
                    AddShape(body, box, 0, DEFAULT_DENSITY, solid);
                break;
            }
            case GEOMETRY_CIRCLE: {
                b2CircleShape circle;
                if (B2Compat::SafeCircle(0.5f * g.width, g.center, circle))
                    AddShape(body, circle, 0, DEFAULT_DENSITY, solid);
                break;
            }
            case GEOMETRY_POLYGON: {
                std::vector<b2Vec2> v = PolygonPoints(g);
                ArrangeCouterClockwise(v);
                b2PolygonShape polygon;
                if (B2Compat::SafePolygon(v, polygon)) AddShape(body, polygon, 0, DEFAULT_DENSITY, solid);
                break;
            }
            case GEOMETRY_ONE_WAY_EDGES:
            case GEOMETRY_DROP_EDGES:
            case GEOMETRY_SOLID_EDGES: {
                uint16_t category = solid;
                if (g.type != GEOMETRY_SOLID_EDGES) category |= COLLIDE_ONE_WAY;
                if (g.type == GEOMETRY_DROP_EDGES) category |= COLLIDE_DROP_THROUGH;
                // Joins neighbours only, so four points give at most three edges, and the line
                // stays open unless its first point is repeated at the end. Fixtures are made in
                // this order, and FindFixturePath depends on it.
                for (size_t i = 1; i < g.vertices.size(); ++i) {
                    b2EdgeShape edge;
                    if (B2Compat::MakeTwoSidedEdge(g.vertices[i - 1], g.vertices[i], edge))
                        AddShape(body, edge, 0, DEFAULT_DENSITY, category);
                }
                break;
            }
            default:
                break;
        }
    }
    return body;
}

b2Body* CorePhysicUtility::CreateBodyForMagicPenBody(b2World* world, b2Vec2 position, const std::vector<b2Vec2>& points,
                                                     float thickness, float extraLength, int group) {
    b2Body* body = NewBody(world, b2_dynamicBody, position, 0);
    if (!body) return nullptr;
    for (size_t i = 1; i < points.size(); ++i) {
        b2Vec2 a = points[i - 1], b = points[i];
        float length = (b - a).Length();
        b2PolygonShape box;
        // Half of extraLength goes to each end. From (0,0) to (3,4) with an extra 1, the length is
        // 5, the half width 3, the centre (1.5,2) and the angle about 0.93. A repeated point has
        // length 0 and makes a box only if extraLength is above 0.
        if (B2Compat::SafeBox((length + extraLength) / 2, thickness / 2, 0.5f * (a + b),
                              std::atan2(b.y - a.y, b.x - a.x), box))
            AddShape(body, box, group);
    }
    return body;
}

void CorePhysicUtility::CreateBodyForMagicPenChain(b2World* world, b2Vec2 position, const std::vector<b2Vec2>& points,
                                                   std::vector<b2Body*>& bodies, std::vector<b2Joint*>& joints,
                                                   float thickness, float linkLength, float overlap, int group) {
    CreateChainBody(world, position, points, bodies, joints, thickness, linkLength, overlap, group);
}

std::vector<b2Vec2> CorePhysicUtility::ResampleChain(const std::vector<b2Vec2>& points, float linkLength) {
    std::vector<b2Vec2> out;
    if (points.empty() || !B2Compat::IsFinite(linkLength) || !(linkLength > 0)) return out;
    // Count first: a tiny link over a long line would otherwise build without end.
    float total = 0;
    for (size_t i = 1; i < points.size(); ++i) total += (points[i] - points[i - 1]).Length();
    if (!B2Compat::IsFinite(total) || total / linkLength > MAX_CHAIN_LINKS) return out;

    out.push_back(points[0]);
    b2Vec2 at = points[0];
    for (size_t i = 1; i < points.size(); ++i) {
        b2Vec2 dir = points[i] - at;  // the segment starts where the last step ended
        float remaining = dir.Normalize();
        // Stopping at half a link rounds to the nearest whole count. Over 10 units with a link of
        // 3 it emits 3, 6 and 9 and drops the last 1; over 11 it goes on to 12, past the end. A
        // point within half a link of the current one emits nothing.
        while (remaining > linkLength / 2) {
            at += linkLength * dir;
            out.push_back(at);
            remaining -= linkLength;
            // The length estimate does not bound the count, because each turn can round up: 3000
            // passes back and forth over 0.6 of a link measure 1800 links but emit 3000. The + 1
            // allows for the starting point.
            if (static_cast<int>(out.size()) > MAX_CHAIN_LINKS + 1) return {};
        }
    }
    return out;
}

void CorePhysicUtility::CreateChainBody(b2World* world, b2Vec2 position, const std::vector<b2Vec2>& points,
                                        std::vector<b2Body*>& bodies, std::vector<b2Joint*>& joints, float thickness,
                                        float linkLength, float overlap, int group) {
    std::vector<b2Vec2> links = ResampleChain(points, linkLength);
    // Checked before anything is built, so a refusal leaves bodies and joints as they were. Two
    // points are the least that make a link.
    if (links.size() < 2 || B2Compat::IsLocked(world)) return;
    b2PolygonShape box;
    if (!B2Compat::SafeBox((linkLength + overlap) / 2, thickness / 2, b2Vec2(0, 0), 0, box)) return;

    // Holds this call's links alone, as bodies may already carry others that must not be joined to
    // this chain.
    std::vector<b2Body*> made;
    for (size_t i = 1; i < links.size(); ++i) {
        b2Vec2 p = links[i - 1], q = links[i];
        b2Body* link = NewBody(world, b2_dynamicBody, position + 0.5f * (p + q), std::atan2(q.y - p.y, q.x - p.x));
        if (!link) continue;
        AddShape(link, box, group, 100 * DEFAULT_DENSITY);
        made.push_back(link);
        bodies.push_back(link);
    }
    for (size_t i = 0; i + 1 < made.size(); ++i) {
        b2RevoluteJointDef def;
        // Neighbouring links meet at the point between them: with link points at 0, 3 and 6 the
        // bodies sit at 1.5 and 4.5 and the joint at 3. Initialize takes a world anchor, hence the
        // added position.
        def.Initialize(made[i], made[i + 1], position + links[i + 1]);
        def.collideConnected = false;
        if (b2Joint* j = B2Compat::CreateJoint(world, def)) joints.push_back(j);
    }
}

b2Body* CorePhysicUtility::CopyBody(b2Body* source, b2World* target) {
    if (!source) return nullptr;
    b2BodyDef def;
    def.type = source->GetType();
    def.angularDamping = source->GetAngularDamping();
    def.linearDamping = source->GetLinearDamping();
    def.position = source->GetPosition();
    def.angle = source->GetAngle();
    b2Body* body = B2Compat::CreateBody(target, def);
    if (!body) return nullptr;
    for (b2Fixture* f = source->GetFixtureList(); f; f = f->GetNext())
        B2Compat::CreateFixture(body, B2Compat::FixtureDefOf(f));
    return body;
}

void CorePhysicUtility::SetColisionFilter(b2Body* body, const b2Filter& filter) {
    if (!body) return;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->SetFilterData(filter);
}

// Box2D keeps the friction already mixed into existing contacts, so bodies that are touching now
// feel the new value only in later contacts.
void CorePhysicUtility::SetFriction(b2Body* body, float friction) {
    if (!body || !B2Compat::IsFinite(friction)) return;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->SetFriction(friction);
}

void CorePhysicUtility::SetSensor(b2Body* body, bool sensor) {
    if (!body) return;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->SetSensor(sensor);
}

// The list is both the result and the visited mark, which ends the recursion on a ring of joints.
// Bodies in it on entry are not walked through, so a full search needs an empty list. With A, B
// and C joined in a row, starting at A with stopBody C gives A and B.
void CorePhysicUtility::GetAllBodyRelate(b2Body* body, std::vector<b2Body*>& found, b2Body* stopBody) {
    if (!body || body == stopBody || std::find(found.begin(), found.end(), body) != found.end()) return;
    found.push_back(body);
    for (b2JointEdge* e = body->GetJointList(); e; e = e->next) {
        b2Body* a = e->joint->GetBodyA();
        b2Body* b = e->joint->GetBodyB();
        if (a != body) GetAllBodyRelate(a, found, stopBody);
        if (b != body) GetAllBodyRelate(b, found, stopBody);
    }
}

void CorePhysicUtility::SetGroupForAllBodyRelate(int group, b2Body* body, b2Body* stopBody) {
    std::vector<b2Body*> found;
    GetAllBodyRelate(body, found, stopBody);
    for (b2Body* b : found) {
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2Filter filter = f->GetFilterData();
            filter.groupIndex = static_cast<int16>(group);
            f->SetFilterData(filter);
        }
    }
}

std::vector<b2Vec2> CorePhysicUtility::FindFixturePath(b2Fixture* fixture) {
    std::vector<b2Vec2> path;
    FindFixturePath(fixture, path);
    return path;
}

void CorePhysicUtility::FindFixturePath(b2Fixture* fixture, std::vector<b2Vec2>& path) {
    // Cleared before the type test, so a refusal cannot leave the previous call's points behind.
    path.clear();
    if (!fixture || fixture->GetType() != b2Shape::e_edge) return;
    // Room for the edges of one body, kept between calls (main thread only).
    static std::vector<const b2EdgeShape*> edges;
    edges.clear();
    int k = -1;
    for (b2Fixture* f = fixture->GetBody()->GetFixtureList(); f; f = f->GetNext()) {
        if (f->GetType() != b2Shape::e_edge) continue;
        if (f == fixture) k = static_cast<int>(edges.size());
        edges.push_back(static_cast<const b2EdgeShape*>(f->GetShape()));
    }
    std::reverse(edges.begin(), edges.end());  // fixture lists are newest first
    const int count = static_cast<int>(edges.size());
    // Reversing moved the fixture from k to count - 1 - k: of five edges, index 1 becomes 3. k was
    // set above, because a fixture is in its own body's list.
    k = count - 1 - k;
    // Walks back and then forward while one edge's end equals the next one's start, so a gap
    // separates two chains on the same body. The walk does not wrap from the last edge to the
    // first, even for a closed loop.
    int first = k;
    while (first > 0 && GameUtility::Equal(edges[first - 1]->m_vertex2, edges[first]->m_vertex1)) --first;
    int last = k;
    while (last < count - 1 && GameUtility::Equal(edges[last]->m_vertex2, edges[last + 1]->m_vertex1)) ++last;
    for (int i = first; i <= last; ++i) path.push_back(edges[i]->m_vertex1);
    path.push_back(edges[last]->m_vertex2);
}

void CorePhysicUtility::ArrangeCouterClockwise(std::vector<b2Vec2>& vertices) {
    const int n = static_cast<int>(vertices.size());
    if (n < 3) return;
    std::vector<b2Vec2> sorted = vertices;
    for (int j = 0; j < n - 1; ++j)
        for (int i = j + 1; i < n; ++i)
            if (sorted[j].x > sorted[i].x) std::swap(sorted[j], sorted[i]);
    // The line from leftmost to rightmost splits the rest: points below it fill from the front in
    // rising x, the others from the back, leaving one slot for right. (0,0), (1,-1), (2,1),
    // (3,-1), (4,0) become (0,0), (1,-1), (3,-1), (4,0), (2,1).
    const b2Vec2 left = sorted[0], right = sorted[n - 1];
    vertices[0] = left;
    int front = 1, back = n - 1;
    for (int i = 1; i < n - 1; ++i) {
        const b2Vec2 p = sorted[i];
        if (Det(left.x, left.y, right.x, right.y, p.x, p.y) < 0)
            vertices[front++] = p;
        else
            vertices[back--] = p;
    }
    vertices[front] = right;
}

// The expanded cross product of the sides from point 1 to points 2 and 3; 0 means all three lie in
// a line, and swapping two points flips the sign.
float CorePhysicUtility::Det(float x1, float y1, float x2, float y2, float x3, float y3) {
    return x2 * y3 + x1 * y2 + x3 * y1 - y1 * x2 - y2 * x3 - y3 * x1;
}
