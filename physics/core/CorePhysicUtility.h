#pragma once
#include <vector>

#include <box2d/box2d.h>

#include "physics/core/B2Compat.h"

#include "physics/core/Geometry.h"

// Static helpers over Box2D for every part that builds bodies: body factories, setters
// applied to every fixture of a body, re-grouping of joined bodies, spring forces, edge
// paths and vertex ordering. Never instantiated; keeps no state.
//
// Factory-made bodies are dynamic unless said otherwise, with fixture density
// DEFAULT_DENSITY, friction DEFAULT_FRICTION, restitution 0, Box2D's default filter with
// the given group, and no damping. They belong to the b2World they were made in: their
// caller destroys them (B2Compat::DestroyBody) or deletes the world, and must not keep
// them past the world. Everything reaches Box2D through B2Compat's checks: a factory
// answers null, and a record or segment that would make a degenerate shape is skipped,
// instead of letting Box2D abort. Nothing may be created while the world steps.
class CorePhysicUtility {
public:
    CorePhysicUtility() = delete;

    // One box of the given half-extents; null for sizes that make no box.
    static b2Body* CreateRectBody(b2World* world, float halfWidth, float halfHeight, b2Vec2 position, float angle,
                                  int group);
    // One circle at the body's origin; null for a radius that makes no circle.
    static b2Body* CreateCircleBody(b2World* world, float radius, b2Vec2 position, float angle, int group);
    // One convex polygon over the vertices (body frame, any order: the hull is built);
    // null when they make no polygon (B2Compat::SafePolygon).
    static b2Body* CreatePolygonBody(b2World* world, const std::vector<b2Vec2>& vertices, b2Vec2 position, float angle,
                                     int group);
    // One fixture per box, circle and polygon record, offset (centre - origin) x scale. A
    // polygon record keeps its first 8 points (here and in CreateLayerBone).
    static b2Body* CreateCustomBody(b2World* world, b2Vec2 position, float angle, float scale,
                                    const std::vector<Geometry>& geometries, b2Vec2 origin, int group);
    // A static body at the origin: map ground. Boxes, circles and polygons get category
    // COLLIDE_BODY | COLLIDE_GROUND; edge chains become two-sided edges with the one-way
    // and drop-through bits of their type. Edge direction is vertex order: a one-way
    // chain listed left to right is solid from above.
    static b2Body* CreateLayerBone(b2World* world, const std::vector<Geometry>& geometries);
    // A stroke: one box per segment of points (body frame), extraLength longer.
    static b2Body* CreateBodyForMagicPenBody(b2World* world, b2Vec2 position, const std::vector<b2Vec2>& points,
                                             float thickness, float extraLength, int group);
    static void CreateBodyForMagicPenChain(b2World* world, b2Vec2 position, const std::vector<b2Vec2>& points,
                                           std::vector<b2Body*>& bodies, std::vector<b2Joint*>& joints, float thickness,
                                           float linkLength, float overlap, int group);
    // Appends a chain of link bodies (resampled along points every linkLength) to bodies
    // and the revolute joints between them to joints. Builds nothing for a link length of
    // 0 or less or for a chain of more than MAX_CHAIN_LINKS links.
    static void CreateChainBody(b2World* world, b2Vec2 position, const std::vector<b2Vec2>& points,
                                std::vector<b2Body*>& bodies, std::vector<b2Joint*>& joints, float thickness,
                                float linkLength, float overlap, int group);
    static constexpr int MAX_CHAIN_LINKS = 2000;
    // The link points CreateChainBody lays its links between; empty when it builds nothing.
    static std::vector<b2Vec2> ResampleChain(const std::vector<b2Vec2>& points, float linkLength);
    // A copy of the body in another world: type, damping, fixtures (shape, friction,
    // restitution and its threshold, filter, sensor, density), position and angle; no
    // user data, velocities or joints. The copy belongs to the target world.
    static b2Body* CopyBody(b2Body* source, b2World* target);

    // Applied to every fixture of the body.
    static void SetColisionFilter(b2Body* body, const b2Filter& filter);
    static void SetFriction(b2Body* body, float friction);
    static void SetSensor(b2Body* body, bool sensor);

    // Every body joined to body through joints (depth first, never crossing stopBody),
    // and the group index of all their fixtures, category and mask kept.
    static void SetGroupForAllBodyRelate(int group, b2Body* body, b2Body* stopBody);
    static void GetAllBodyRelate(b2Body* body, std::vector<b2Body*>& found, b2Body* stopBody);

    // A damped spring between two body points; each force acts at the other body's anchor.
    // Inline: a fighter pulls a dozen of these a tick.
    static void AddSpringForce(b2Body* a, b2Vec2 localA, b2Body* b, b2Vec2 localB, float stiffness, float damping,
                               float restLength) {
        if (!a || !b) return;
        b2Vec2 pA = a->GetWorldPoint(localA);
        b2Vec2 pB = b->GetWorldPoint(localB);
        b2Vec2 d = pB - pA;
        b2Vec2 vA = a->GetLinearVelocity() - b2Cross(a->GetWorldVector(localA), a->GetAngularVelocity());
        b2Vec2 vB = b->GetLinearVelocity() - b2Cross(b->GetWorldVector(localB), b->GetAngularVelocity());
        b2Vec2 relative = vB - vA;
        float length = d.Length();
        if (length >= b2_epsilon) d *= 1.0f / length;  // b2Vec2::Normalize without a second root
        float relSpeed = b2Dot(relative, d);
        float f = -stiffness * (length - restLength) - damping * relSpeed;
        if (!B2Compat::IsFinite(f)) return;
        b->ApplyForce(f * d, pA, true);
        a->ApplyForce(-f * d, pB, true);
    }
    // Force = mass x acceleration at the centre of mass.
    static void ApplyForceWithAccelerate(b2Body* body, b2Vec2 acceleration) {
        if (!body || !B2Compat::IsFinite(acceleration)) return;
        body->ApplyForceToCenter(body->GetMass() * acceleration, true);
    }

    // The polyline (body frame) of the connected run of edges around an edge fixture;
    // empty for any other shape.
    static std::vector<b2Vec2> FindFixturePath(b2Fixture* fixture);
    // The same into path, reusing its room: no allocation once it has grown (contact
    // callbacks run every step).
    static void FindFixturePath(b2Fixture* fixture, std::vector<b2Vec2>& path);
    // Reorders the vertices counter-clockwise from the leftmost one; fewer than 3 are left
    // as they are. Quadratic in the count: meant for a polygon's few points.
    static void ArrangeCouterClockwise(std::vector<b2Vec2>& vertices);
    // Twice the signed area of the triangle; positive when it turns counter-clockwise.
    static float Det(float x1, float y1, float x2, float y2, float x3, float y3);
};
