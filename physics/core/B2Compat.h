#pragma once
#include <cmath>
#include <vector>

#include <box2d/box2d.h>

struct StructUserData;

// The one place that knows which Box2D the game runs on. The game's physics was tuned
// on Box2D 2.3.2; Debian ships 2.4.1, whose joints, edges and user data take other forms.
// Every version-specific call lives here, so the rest of the game uses only what both
// versions share.
//
// Debian also builds Box2D with its asserts on: a degenerate polygon, a non-finite number,
// a change to a world inside its Step (a locked world), joint limits in the wrong order or
// a rope joint abort the whole process. The checked calls below refuse such input instead:
// they change nothing and answer null or false. Every path by which map data, network data
// or our own geometry reaches Box2D goes through them.
//
// Ownership is Box2D's: bodies, fixtures and joints belong to their b2World and die with
// it; bodies take their fixtures and joints with them. Main thread only.
class B2Compat {
public:
    B2Compat() = delete;

    // Locked while the world steps, that is inside contact and destruction callbacks; a
    // missing world counts as locked.
    static bool IsLocked(const b2World* world);

    // Checked creation and destruction. Creating refuses a locked world, non-finite
    // numbers, positions out of reach (IsWithinReach), negative damping, density or forces,
    // and bad shapes (see IsShapeValid).
    // A dynamic body whose fixtures would leave it no rotational inertia about its centre
    // (a tiny shape far from the body's origin, where Box2D would abort) is given fixed
    // rotation instead.
    static b2Body* CreateBody(b2World* world, const b2BodyDef& def);
    static bool DestroyBody(b2Body* body);
    static b2Fixture* CreateFixture(b2Body* body, const b2FixtureDef& def);
    static b2Fixture* CreateFixture(b2Body* body, const b2Shape* shape, float density);
    static bool DestroyFixture(b2Fixture* fixture);
    // What the fixture was made with: shape, friction, restitution (and 2.4's restitution
    // threshold), filter, sensor flag and density; no user data.
    static b2FixtureDef FixtureDefOf(const b2Fixture* fixture);
    // Refuses the rope joint (gone from 2.4: use MakeRopeLink), a missing body, a joint of
    // a body to itself or to a body of another world, non-finite anchors and axes, limits
    // in the wrong order and negative forces.
    static b2Joint* CreateJoint(b2World* world, const b2JointDef& def);
    static bool DestroyJoint(b2World* world, b2Joint* joint);

    // Checked body state; refused while locked or for non-finite numbers, and positions
    // beyond MAX_BODY_COORDINATE (see IsWithinReach).
    static bool SetTransform(b2Body* body, const b2Vec2& position, float angle);
    static bool SetLinearVelocity(b2Body* body, const b2Vec2& velocity);
    static bool SetAngularVelocity(b2Body* body, float omega);
    static bool SetEnabled(b2Body* body, bool enabled);                              // 2.3.2's SetActive
    static bool IsEnabled(const b2Body* body) { return body && body->IsEnabled(); }  // 2.3.2's IsActive
    static bool SetType(b2Body* body, b2BodyType type);
    // Turning rotation back on is refused for a body that would have no inertia.
    static bool SetFixedRotation(b2Body* body, bool fixed);
    static bool SetDensity(b2Fixture* fixture, float density);  // then ResetMassData
    // Recomputes the body's mass from its fixtures, then every spring and pin on it.
    static bool ResetMassData(b2Body* body);

    // Body user data: 2.4 keeps an integer where 2.3.2 kept a pointer. A body without
    // user data answers null.
    static void SetUserData(b2Body* body, StructUserData* data);
    static void SetUserData(b2BodyDef& def, StructUserData* data);
    static StructUserData* GetStructUserData(b2Body* body);

    // Shapes. SafePolygon builds 2.3.2's polygon: the first 8 points, points closer than
    // 0.05 welded, the convex hull; false for fewer than 3 distinct points, collinear
    // points, a zero area or non-finite numbers. A box or circle needs finite, positive
    // sizes. MakeTwoSidedEdge is 2.3.2's plain edge (2.4's SetTwoSided); false for
    // non-finite or equal ends. No shape may reach beyond MAX_SHAPE_COORDINATE from its
    // body's origin: larger numbers overflow Box2D's squares and mass sums, which then
    // aborts in its contact solver or turns the body's position into NaN.
    static constexpr float MAX_SHAPE_COORDINATE = 1e6f;
    // Body positions are held to the same reach, far beyond any map: two boxes at 3e38
    // touching turned NaN in one step.
    static constexpr float MAX_BODY_COORDINATE = MAX_SHAPE_COORDINATE;
    // Finite and no farther than MAX_BODY_COORDINATE on either axis.
    static bool IsWithinReach(const b2Vec2& position);
    static bool SafePolygon(const b2Vec2* points, int count, b2PolygonShape& out);
    static bool SafePolygon(const std::vector<b2Vec2>& points, b2PolygonShape& out);
    static bool SafeBox(float halfWidth, float halfHeight, const b2Vec2& centre, float angle, b2PolygonShape& out);
    static bool SafeCircle(float radius, const b2Vec2& centre, b2CircleShape& out);
    static bool MakeTwoSidedEdge(const b2Vec2& v1, const b2Vec2& v2, b2EdgeShape& out);
    static bool IsShapeValid(const b2Shape* shape);

    // Spring links: 2.3.2's distance joint with frequency (Hz) and damping ratio. 2.4
    // keeps only stiffness and damping, computed here from the frequency, the ratio and
    // the masses of the two bodies; the frequency and ratio are kept on the joint and the
    // stiffness is recomputed when they change or when a mass changes through this class
    // (call RefreshSprings after changing a mass by other means). Frequency 0 makes a
    // rigid rod of the given length. Anchors at the bodies' centres of mass reproduce
    // 2.3.2 exactly.
    static b2DistanceJoint* MakeSpringLink(b2World* world, b2Body* a, b2Body* b, const b2Vec2& localA,
                                           const b2Vec2& localB, float length, float hz, float dampingRatio,
                                           bool collideConnected = false);
    static void SetSpringHz(b2DistanceJoint* joint, float hz);
    static void SetSpringDampingRatio(b2DistanceJoint* joint, float dampingRatio);
    static float GetSpringHz(b2Joint* joint);
    static float GetSpringDampingRatio(b2Joint* joint);
    static void RefreshSprings(b2Body* body);

    // 2.3.2's rope joint: slack links do not resist, a stretch stops at maxLength.
    static b2DistanceJoint* MakeRopeLink(b2World* world, b2Body* a, b2Body* b, const b2Vec2& localA,
                                         const b2Vec2& localB, float maxLength, bool collideConnected = false);

    // Mouse pins with 2.3.2's defaults (5 Hz, damping ratio 0.7); 2.4's defaults would
    // leave the pin without position correction. Body A is the fixed end (the world's
    // anchor body), body B the pinned body.
    static constexpr float MOUSE_DEFAULT_HZ = 5.0f;
    static constexpr float MOUSE_DEFAULT_RATIO = 0.7f;
    static b2MouseJoint* MakeMousePin(b2World* world, b2Body* anchor, b2Body* body, const b2Vec2& target,
                                      float maxForce, float hz = MOUSE_DEFAULT_HZ,
                                      float dampingRatio = MOUSE_DEFAULT_RATIO);
    static void SetMouseHz(b2MouseJoint* joint, float hz);
    static bool SetMouseTarget(b2MouseJoint* joint, const b2Vec2& target);
    static bool SetMouseMaxForce(b2MouseJoint* joint, float force);

    // Limits and joint forces; refused (nothing changes) when lower > upper, for
    // negative forces or non-finite numbers.
    static bool SetLimits(b2RevoluteJoint* joint, float lower, float upper);
    static bool SetLimits(b2PrismaticJoint* joint, float lower, float upper);
    static bool SetFrictionLimits(b2FrictionJoint* joint, float maxForce, float maxTorque);

    // Queries. A fixture's bounding box exists only while its body is enabled. A ray of
    // zero length or with non-finite ends is not cast.
    static bool GetFixtureAABB(b2Fixture* fixture, int childIndex, b2AABB& out);
    static bool RayCast(const b2World* world, b2RayCastCallback* callback, const b2Vec2& p1, const b2Vec2& p2);

    static bool IsFinite(float v) { return std::isfinite(v); }
    static bool IsFinite(const b2Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

private:
    static bool InertiaStaysPositive(b2Body* body, const b2Shape* extraShape, float extraDensity,
                                     const b2Fixture* without);
    static void Retune(b2Joint* joint);
};
