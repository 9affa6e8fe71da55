// Input that Debian's Box2D answers with an abort: the checks refuse it, the process goes
// on, and the world keeps stepping. The death tests show that each case does abort when
// handed to Box2D directly.
#include <cmath>
#include <limits>
#include <ostream>

#include <gtest/gtest.h>

#include "physics/core/B2Compat.h"
#include "physics/core/CorePhysicUtility.h"
#include "physics/core/Geometry.h"
#include "physics/core/PhysicConstants.h"
#include "physics/core/PhysicWorld.h"
#include "physics/ragdoll/RDBone.h"
#include "tests/support/WorldSteps.h"

namespace {

using C = B2Compat;
using U = CorePhysicUtility;
// NaN compares false with everything, so a plain "size <= 0" test lets it through. Infinity passes
// "size > 0". The two values therefore probe different holes in a range check.
const float NaN = std::numeric_limits<float>::quiet_NaN();
const float Inf = std::numeric_limits<float>::infinity();

// One named list of points. PrintTo gives GoogleTest the name to print when a case fails, in place
// of the raw bytes of the struct.
struct PolygonCase {
    const char* name;
    std::vector<b2Vec2> points;
    friend void PrintTo(const PolygonCase& c, std::ostream* os) { *os << c.name; }
};

class DegeneratePolygon : public ::testing::TestWithParam<PolygonCase> {};

// Sends the same points through four entries: the bare shape check, a single polygon body, a map
// layer and a custom body. The first two must refuse outright. The last two get the bad polygon
// next to a good box and must drop just the polygon.
TEST_P(DegeneratePolygon, IsRefusedEverywhere) {
    const PolygonCase& c = GetParam();
    b2PolygonShape shape;
    EXPECT_FALSE(C::SafePolygon(c.points, shape));
    PhysicWorld world;
    EXPECT_EQ(U::CreatePolygonBody(world.world, c.points, b2Vec2(0, 0), 0, 0), nullptr);
    Geometry g;
    g.type = GEOMETRY_POLYGON;
    g.vertices = c.points;
    // The good box comes second in the list, so a builder that stopped at the first bad shape
    // would end with 0 fixtures instead of 1.
    Geometry good;
    good.type = GEOMETRY_BOX;
    good.width = good.height = 1;
    EXPECT_EQ(FixtureCount(U::CreateLayerBone(world.world, {g, good})), 1);  // the map's other shapes stay
    EXPECT_EQ(FixtureCount(U::CreateCustomBody(world.world, b2Vec2(0, 5), 0, 1, {g, good}, b2Vec2(0, 0), 0)), 1);
    // The layer and the custom body stay in the world, so stepping shows that what was kept can be
    // simulated.
    StepFrames(world, 10);
}

// The cases fail for different reasons: too few points, no area, points nearly on one spot, or
// numbers that are not finite. The sliver is the subtle one: its area is 1000 * 1e-10 / 2 = 5e-8,
// above zero and still refused. The welded points are distinct, but no two are more than about
// 0.042 apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, DegeneratePolygon,
    ::testing::Values(PolygonCase{"none", {}}, PolygonCase{"two_points", {b2Vec2(0, 0), b2Vec2(1, 0)}},
                      PolygonCase{"collinear", {b2Vec2(0, 0), b2Vec2(1, 1), b2Vec2(2, 2), b2Vec2(3, 3)}},
                      PolygonCase{"welded", {b2Vec2(0, 0), b2Vec2(0.03f, 0), b2Vec2(0, 0.03f), b2Vec2(0.02f, 0.02f)}},
                      PolygonCase{"zero_area", {b2Vec2(0, 0), b2Vec2(1, 0), b2Vec2(0, 0), b2Vec2(1, 0)}},
                      PolygonCase{"sliver", {b2Vec2(0, 0), b2Vec2(1000, 0), b2Vec2(500, 1e-10f)}},
                      PolygonCase{"nan", {b2Vec2(0, 0), b2Vec2(1, 0), b2Vec2(NaN, 1)}},
                      PolygonCase{"infinite", {b2Vec2(0, 0), b2Vec2(Inf, 0), b2Vec2(0, 1)}}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(BadGeometry, MoreThanEightPointsKeepsTheFirstEight) {
    PhysicWorld world;
    std::vector<b2Vec2> twelve;
    twelve.reserve(12);
    // The points run round the unit circle in steps of half a radian, so the first eight span 0 to
    // 3.5 radians and already form a valid polygon.
    for (int i = 0; i < 12; ++i) twelve.push_back(b2Vec2(std::cos(i * 0.5f), std::sin(i * 0.5f)));
    b2Body* body = U::CreatePolygonBody(world.world, twelve, b2Vec2(0, 0), 0, 0);
    ASSERT_NE(body, nullptr);
    // An upper bound is enough here, since building the hull may drop points. The exact count is
    // checked on the octagon in the next test.
    EXPECT_LE(static_cast<b2PolygonShape*>(body->GetFixtureList()->GetShape())->m_count, 8);
}

// A map's polygon record of a hundred thousand points: only the first 8 are kept, and the
// list is cut before it is sorted (sorting it all took seconds). The points past the
// eighth lie far to the right, so a polygon built from the whole sorted list would not be
// the small octagon of the first eight.
TEST(BadGeometry, AHugePolygonRecordKeepsItsFirstEightAtOnce) {
    Geometry g;
    g.type = GEOMETRY_POLYGON;
    // 0.785 is close to a quarter of pi, so these eight points form an octagon of radius 1 about
    // the origin.
    for (int i = 0; i < 8; ++i) g.vertices.push_back(b2Vec2(std::cos(i * 0.785f), std::sin(i * 0.785f)));
    // x runs from 50 to about 1050 and y from -3 to 3, so a single one of these points in the hull
    // would push the box measured below far past 1.1.
    for (int i = 0; i < 100000; ++i) g.vertices.push_back(b2Vec2(50.0f + i * 0.01f, (i % 7) - 3.0f));
    PhysicWorld world;
    for (b2Body* body : {U::CreateLayerBone(world.world, {g}),
                         U::CreateCustomBody(world.world, b2Vec2(0, 5), 0, 1, {g}, b2Vec2(0, 0), 0)}) {
        ASSERT_EQ(FixtureCount(body), 1);
        b2AABB box;
        // The identity transform measures the shape in its body's own frame, so the same bounds
        // fit both bodies although one is created at (0, 5).
        body->GetFixtureList()->GetShape()->ComputeAABB(&box, b2Transform(b2Vec2(0, 0), b2Rot(0)), 0);
        // The octagon reaches x = 1. The spare 0.1 leaves room for the thin skin Box2D adds round
        // a polygon when it computes the box.
        EXPECT_LT(box.upperBound.x, 1.1f);
        EXPECT_GT(box.lowerBound.x, -1.1f);
        EXPECT_EQ(static_cast<b2PolygonShape*>(body->GetFixtureList()->GetShape())->m_count, 8);
    }
}

// Positions are held to the reach of shapes: two boxes at x = 3e38 turned NaN in one step.
TEST(BadGeometry, PositionsBeyondReachAreRefused) {
    const float far = C::MAX_BODY_COORDINATE;
    PhysicWorld world;
    // 3e38 is still a finite float, as the largest is about 3.4e38, so a check for finite numbers
    // alone would accept it. The range check has to refuse it.
    EXPECT_EQ(U::CreateRectBody(world.world, 1, 1, b2Vec2(3e38f, 0), 0, 0), nullptr);
    EXPECT_EQ(U::CreateRectBody(world.world, 1, 1, b2Vec2(0, -2 * far), 0, 0), nullptr);
    // A position exactly on the limit is allowed. The sizes are half extents, so two boxes 1.5
    // apart overlap by 1 + 1 - 1.5 = 0.5, and the solver has real work to do at the very edge of
    // the range.
    b2Body* a = U::CreateRectBody(world.world, 1, 1, b2Vec2(far, 0), 0, 0);
    b2Body* b = U::CreateRectBody(world.world, 1, 1, b2Vec2(far, 1.5f), 0, 0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(C::SetTransform(a, b2Vec2(3e38f, 0), 0));
    EXPECT_FALSE(C::SetTransform(a, b2Vec2(0, far * 1.01f), 0));
    // A refused SetTransform must leave the body where it was, not clamp it or move it part of the
    // way.
    EXPECT_EQ(a->GetPosition(), b2Vec2(far, 0));
    StepFrames(world, 60);
    EXPECT_TRUE(C::IsFinite(a->GetPosition()));
    EXPECT_TRUE(C::IsFinite(b->GetPosition()));
    // The limit holds for x and y separately: the corner (-far, -far) is about 1.41 * far from the
    // origin and is still accepted.
    EXPECT_TRUE(C::SetTransform(a, b2Vec2(-far, -far), 0));

    RDBone bone;
    ASSERT_TRUE(bone.CreateRagdollBone(&world, b2Vec2(0, 10), 2.0f, -2));
    bone.Teleport(b2Vec2(far, 0));  // the limbs would stick out beyond: nothing moves
    EXPECT_EQ(bone.GetPosition(), b2Vec2(0, 10));
    // 100 units inside the limit there is room for the limbs, so the same call now moves the whole
    // ragdoll. Teleport is all or nothing.
    bone.Teleport(b2Vec2(far - 100, 0));
    EXPECT_EQ(bone.GetPosition(), b2Vec2(far - 100, 0));
}

TEST(BadGeometry, BoxesCirclesAndBodiesNeedFiniteSizes) {
    PhysicWorld world;
    // Width and height are tried apart, with the other one valid, so a check that looks at just
    // one of them is caught. The failing value is printed with the message.
    for (float bad : {0.0f, -1.0f, NaN, Inf}) {
        EXPECT_EQ(U::CreateRectBody(world.world, bad, 1, b2Vec2(0, 0), 0, 0), nullptr) << bad;
        EXPECT_EQ(U::CreateRectBody(world.world, 1, bad, b2Vec2(0, 0), 0, 0), nullptr) << bad;
        EXPECT_EQ(U::CreateCircleBody(world.world, bad, b2Vec2(0, 0), 0, 0), nullptr) << bad;
    }
    EXPECT_EQ(U::CreateCircleBody(world.world, 1, b2Vec2(NaN, 0), 0, 0), nullptr);
    EXPECT_EQ(U::CreateRectBody(world.world, 1, 1, b2Vec2(0, 0), Inf, 0), nullptr);
    // The definition carries one bad field at a time. Damping goes back to 0 before the velocity
    // is spoiled, so the second refusal can come from the velocity alone.
    b2BodyDef def;
    def.linearDamping = -1;
    EXPECT_EQ(C::CreateBody(world.world, def), nullptr);
    def.linearDamping = 0;
    def.linearVelocity = b2Vec2(0, NaN);
    EXPECT_EQ(C::CreateBody(world.world, def), nullptr);
    const int bodies = world.world->GetBodyCount();
    EXPECT_EQ(bodies, 1);  // only the anchor: a refused body leaves nothing behind

    // Network or map numbers reaching a live body are refused too.
    b2Body* body = U::CreateCircleBody(world.world, 1, b2Vec2(1, 2), 0, 0);
    EXPECT_FALSE(C::SetTransform(body, b2Vec2(NaN, 0), 0));
    EXPECT_FALSE(C::SetTransform(body, b2Vec2(0, 0), Inf));
    EXPECT_FALSE(C::SetLinearVelocity(body, b2Vec2(Inf, 0)));
    EXPECT_FALSE(C::SetAngularVelocity(body, NaN));
    // Density feeds the mass computation, so a negative one is turned away on a live fixture as
    // well as in the fixture definition below.
    EXPECT_FALSE(C::SetDensity(body->GetFixtureList(), -1));
    // The circle itself is valid. The two refusals that follow are due first to the density and
    // then, once that is mended, to the friction.
    b2CircleShape circle;
    circle.m_radius = 1;
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.density = -2;
    EXPECT_EQ(C::CreateFixture(body, fd), nullptr);
    fd.density = 1;
    fd.friction = NaN;
    EXPECT_EQ(C::CreateFixture(body, fd), nullptr);
    // The body has been offered bad values through several setters. If one had been stored,
    // stepping would spread it into the position.
    StepFrames(world, 5);
    EXPECT_TRUE(C::IsFinite(body->GetPosition()));
}

TEST(BadGeometry, ShapesOfHugeNumbersAreRefused) {
    // Finite but huge map numbers overflow Box2D's squares: a body landing on such ground
    // aborted in its contact solver, and such a dynamic body's position turned NaN.
    const float huge = 1e20f;
    PhysicWorld world;
    Geometry box;
    box.type = GEOMETRY_BOX;
    // 1e20 fits in a float, but its square, 1e40, is past the largest float of about 3.4e38 and
    // becomes infinity. Checking that the input is finite does not catch this.
    box.width = box.height = huge;
    Geometry edge;
    edge.type = GEOMETRY_SOLID_EDGES;
    edge.vertices = {b2Vec2(-huge, 0), b2Vec2(huge, 0)};
    Geometry polygon;
    polygon.type = GEOMETRY_POLYGON;
    polygon.vertices = {b2Vec2(-huge, -1), b2Vec2(huge, -1), b2Vec2(0, huge)};
    Geometry circle;
    // The radius is ordinary and just the centre is huge, so this circle passes a check of its
    // size and must be caught by its place.
    circle.type = GEOMETRY_CIRCLE;
    circle.width = 1;
    circle.center = b2Vec2(huge, 0);
    Geometry floor;
    floor.type = GEOMETRY_SOLID_EDGES;
    floor.vertices = {b2Vec2(-20, 0), b2Vec2(20, 0)};
    // Four shapes that must be refused come before the floor, so the floor survives only if the
    // builder goes on after a refusal.
    b2Body* layer = U::CreateLayerBone(world.world, {box, edge, polygon, circle, floor});
    EXPECT_EQ(FixtureCount(layer), 1);  // only the floor

    EXPECT_EQ(U::CreateRectBody(world.world, huge, huge, b2Vec2(0, 5), 0, 0), nullptr);
    EXPECT_EQ(U::CreateCircleBody(world.world, huge, b2Vec2(0, 5), 0, 0), nullptr);
    Geometry unit;
    unit.type = GEOMETRY_BOX;
    unit.width = unit.height = 1;
    // The box is a plain unit box. The huge number stands where the other calls pass 1, so the
    // shape has to be judged with that argument taken into account, not as it stands in the map.
    EXPECT_EQ(FixtureCount(U::CreateCustomBody(world.world, b2Vec2(0, 5), 0, huge, {unit}, b2Vec2(0, 0), 0)), 0);
    b2PolygonShape shape;
    // The box is small, but its centre is twice as far out as a shape may reach. The next line
    // shows that a distant centre within the limit is fine.
    EXPECT_FALSE(C::SafeBox(1, 1, b2Vec2(2 * C::MAX_SHAPE_COORDINATE, 0), 0, shape));
    EXPECT_TRUE(C::SafeBox(1, 1, b2Vec2(1000, 0), 0, shape));

    // Starts 4 above the floor. With a half height of 0.5 it must come to rest at y = 0.5, which
    // shows that the one shape kept in the layer really carries a body.
    b2Body* faller = U::CreateRectBody(world.world, 0.5f, 0.5f, b2Vec2(0, 4), 0.3f, 0);
    ASSERT_NE(faller, nullptr);
    StepFrames(world, 120);
    EXPECT_TRUE(C::IsFinite(faller->GetPosition()));
    EXPECT_NEAR(faller->GetPosition().y, 0.5f, 0.1f);  // resting on the floor
}

TEST(BadGeometry, EdgeChainsSkipDegenerateEdges) {
    PhysicWorld world;
    Geometry g;
    g.type = GEOMETRY_SOLID_EDGES;
    // Six vertices give five pairs. (4,0)-(4,0) has no length, and the two pairs that share the
    // NaN vertex are unusable, which leaves two edges.
    g.vertices = {b2Vec2(0, 0), b2Vec2(4, 0), b2Vec2(4, 0), b2Vec2(8, 1), b2Vec2(NaN, 2), b2Vec2(9, 5)};
    Geometry single;
    single.type = GEOMETRY_ONE_WAY_EDGES;
    // One vertex makes no pair, so this chain adds no fixture and must not spoil the layer.
    single.vertices = {b2Vec2(3, 3)};
    b2Body* layer = U::CreateLayerBone(world.world, {g, single});
    EXPECT_EQ(FixtureCount(layer), 2);  // (0,0)-(4,0) and (4,0)-(8,1)
    b2Fixture* f = layer->GetFixtureList();
    // The path holds (0,0), (4,0) and (8,1). Had the skipped edge broken the run, either fixture
    // would yield just 2 points.
    EXPECT_EQ(U::FindFixturePath(f).size(), 3u);  // the repeated vertex keeps the run joined
    StepFrames(world, 5);
}

TEST(BadGeometry, SmallShapeFarFromItsOriginGetsFixedRotation) {
    // Box2D's inertia about the centre cancels to zero or less here and it would abort.
    PhysicWorld world;
    b2Body* shard = U::CreatePolygonBody(
        world.world, {b2Vec2(1000, 1000), b2Vec2(1000.1f, 1000), b2Vec2(1000, 1000.1f)}, b2Vec2(0, 0), 0, 0);
    ASSERT_NE(shard, nullptr);
    // With fixed rotation Box2D leaves out the inertia about the centre and its check that it is
    // positive. The shard can exist, but it does not turn.
    EXPECT_TRUE(shard->IsFixedRotation());
    EXPECT_GT(shard->GetMass(), 0);
    b2Body* normal = U::CreatePolygonBody(world.world, {b2Vec2(0, 0), b2Vec2(1, 0), b2Vec2(0, 1)}, b2Vec2(0, 0), 0, 0);
    EXPECT_FALSE(normal->IsFixedRotation());
    // Box2D recomputes the mass when this flag changes, so clearing it would bring the failing
    // inertia back. The ordinary triangle below may switch both ways.
    EXPECT_FALSE(C::SetFixedRotation(shard, false));
    EXPECT_TRUE(shard->IsFixedRotation());
    EXPECT_TRUE(C::SetFixedRotation(normal, true));
    EXPECT_TRUE(C::SetFixedRotation(normal, false));
    // Changing the type also recomputes the mass. The shard goes to static and back to dynamic, so
    // the return trip meets the same inertia problem and has to get past it.
    EXPECT_TRUE(C::SetType(shard, b2_staticBody));
    EXPECT_TRUE(C::SetType(shard, b2_dynamicBody));
    EXPECT_TRUE(C::ResetMassData(shard));
    StepFrames(world, 10);
    EXPECT_TRUE(C::IsFinite(shard->GetPosition()));
}

TEST(BadGeometry, JointsAndLimitsInTheWrongOrder) {
    PhysicWorld world;
    b2Body* a = U::CreateCircleBody(world.world, 1, b2Vec2(0, 0), 0, 0);
    b2Body* b = U::CreateCircleBody(world.world, 1, b2Vec2(2, 0), 0, 0);

    // One definition is spoiled in two ways in turn: first the limits are reversed, 1 above 0,
    // then they are both 0, which is allowed, and the axis has no length and so no direction.
    b2PrismaticJointDef prismatic;
    prismatic.bodyA = a;
    prismatic.bodyB = b;
    prismatic.enableLimit = true;
    prismatic.lowerTranslation = 1;
    prismatic.upperTranslation = 0;
    EXPECT_EQ(C::CreateJoint(world.world, prismatic), nullptr);
    prismatic.lowerTranslation = 0;
    prismatic.localAxisA = b2Vec2(0, 0);
    EXPECT_EQ(C::CreateJoint(world.world, prismatic), nullptr);

    // The same definition is refused four times, with one fault at a time. Once the last fault is
    // mended it must succeed, which shows that nothing else in it caused the refusals.
    b2RevoluteJointDef revolute;
    revolute.bodyA = a;
    revolute.bodyB = a;  // a body joined to itself
    EXPECT_EQ(C::CreateJoint(world.world, revolute), nullptr);
    revolute.bodyB = nullptr;
    EXPECT_EQ(C::CreateJoint(world.world, revolute), nullptr);
    PhysicWorld other;
    revolute.bodyB = other.anchorBody;  // a body of another world
    EXPECT_EQ(C::CreateJoint(world.world, revolute), nullptr);
    revolute.bodyB = b;
    revolute.localAnchorA = b2Vec2(NaN, 0);
    EXPECT_EQ(C::CreateJoint(world.world, revolute), nullptr);
    revolute.localAnchorA = b2Vec2(0, 0);
    auto* hinge = static_cast<b2RevoluteJoint*>(C::CreateJoint(world.world, revolute));
    ASSERT_NE(hinge, nullptr);
    EXPECT_FALSE(C::SetLimits(hinge, 1, 0));
    EXPECT_TRUE(C::SetLimits(hinge, -0.5f, 0.5f));
    EXPECT_FALSE(C::SetLimits(hinge, NaN, 0.5f));
    // The call with NaN was refused as a whole, so the limits from the last good call still stand.
    EXPECT_FLOAT_EQ(hinge->GetLowerLimit(), -0.5f);

    b2JointDef rope;
    rope.type = e_ropeJoint;  // gone from 2.4: MakeRopeLink instead
    rope.bodyA = a;
    rope.bodyB = b;
    EXPECT_EQ(C::CreateJoint(world.world, rope), nullptr);

    b2FrictionJointDef friction;
    friction.bodyA = a;
    friction.bodyB = b;
    friction.maxForce = -1;
    EXPECT_EQ(C::CreateJoint(world.world, friction), nullptr);
    friction.maxForce = 10;
    auto* stiff = static_cast<b2FrictionJoint*>(C::CreateJoint(world.world, friction));
    ASSERT_NE(stiff, nullptr);
    EXPECT_FALSE(C::SetFrictionLimits(stiff, -5, 1));
    EXPECT_FALSE(C::SetFrictionLimits(stiff, 5, NaN));
    // The second refused call had a valid force of 5 beside a NaN torque. The force is still 10,
    // so the pair is checked before either value is stored.
    EXPECT_FLOAT_EQ(stiff->GetMaxForce(), 10);
    EXPECT_TRUE(C::SetFrictionLimits(stiff, 5, 1));

    b2DistanceJoint* spring = C::MakeSpringLink(world.world, a, b, b2Vec2(0, 0), b2Vec2(0, 0), 2, -1, 1);
    EXPECT_EQ(spring, nullptr);
    EXPECT_EQ(C::MakeRopeLink(world.world, a, b, b2Vec2(0, 0), b2Vec2(0, 0), NaN), nullptr);
    EXPECT_EQ(C::MakeMousePin(world.world, world.anchorBody, a, b2Vec2(Inf, 0), 10), nullptr);
    EXPECT_EQ(C::MakeMousePin(world.world, world.anchorBody, a, b2Vec2(0, 0), -10), nullptr);
    // A valid pin is needed to try the setters, which must refuse bad numbers on a live joint too.
    b2MouseJoint* pin = C::MakeMousePin(world.world, world.anchorBody, a, b2Vec2(0, 0), 10);
    ASSERT_NE(pin, nullptr);
    EXPECT_FALSE(C::SetMouseTarget(pin, b2Vec2(NaN, 0)));
    EXPECT_FALSE(C::SetMouseMaxForce(pin, -1));
    // The hinge, the friction joint and the pin are still in place, so the step solves them
    // together after all the refused changes.
    StepFrames(world, 10);
}

TEST(BadGeometry, QueriesThatWouldReadInvalidData) {
    PhysicWorld world;
    b2Body* body = U::CreateCircleBody(world.world, 1, b2Vec2(0, 0), 0, 0);
    b2AABB box;
    EXPECT_TRUE(C::GetFixtureAABB(body->GetFixtureList(), 0, box));
    // A circle has a single child, number 0, so index 1 is already past the end.
    EXPECT_FALSE(C::GetFixtureAABB(body->GetFixtureList(), 1, box));
    C::SetEnabled(body, false);
    EXPECT_FALSE(C::GetFixtureAABB(body->GetFixtureList(), 0, box));  // no proxy while disabled

    struct Counting : b2RayCastCallback {
        float ReportFixture(b2Fixture*, const b2Vec2&, const b2Vec2&, float) override {
            ++reports;
            // Returning 1 lets the ray go on at full length, so the count covers all fixtures
            // along it and not just the first.
            return 1;
        }
        int reports = 0;
    } cb;
    // A ray from a point to itself has no direction, and Box2D asserts on it.
    EXPECT_FALSE(C::RayCast(world.world, &cb, b2Vec2(1, 1), b2Vec2(1, 1)));
    EXPECT_FALSE(C::RayCast(world.world, &cb, b2Vec2(NaN, 1), b2Vec2(1, 1)));
    EXPECT_TRUE(C::RayCast(world.world, &cb, b2Vec2(-5, -75), b2Vec2(5, -75)));
    // The counter is shared by the three casts, so a total of 1 also shows that the two refused
    // rays reported nothing.
    EXPECT_EQ(cb.reports, 1);  // the anchor body
}

// Tries every change Box2D forbids inside a step, from inside the step.
struct Meddler final : PhysicEventDelegate {
    explicit Meddler(PhysicWorld* meddled) : world(meddled) {}
    // Box2D calls back here while it is solving, with the world locked. The results are gathered
    // in flags, which the test reads after the step.
    bool PreSolveContact(b2Body* own, b2Body* other, b2Contact*) override {
        // The callback comes again while the contact lasts. One round of attempts is enough.
        if (tried) return true;
        tried = true;
        b2World* w = world->world;
        locked = C::IsLocked(w);
        refused = U::CreateCircleBody(w, 1, b2Vec2(0, 9), 0, 0) == nullptr;
        // From here the results are combined with &=, so a single change that gets through leaves
        // refused false for good.
        refused &= !C::DestroyBody(other);
        b2RevoluteJointDef def;
        def.bodyA = own;
        def.bodyB = world->anchorBody;
        refused &= C::CreateJoint(w, def) == nullptr;
        refused &= C::MakeMousePin(w, world->anchorBody, own, own->GetPosition(), 10) == nullptr;
        refused &= !C::SetTransform(own, b2Vec2(0, 5), 0);
        refused &= !C::SetEnabled(own, false);
        refused &= !C::SetType(own, b2_staticBody);
        b2CircleShape circle;
        circle.m_radius = 0.2f;
        refused &= C::CreateFixture(own, &circle, 1) == nullptr;
        refused &= !C::DestroyFixture(own->GetFixtureList());
        // The box in this test has no joint, so this passes null, which must come back as false
        // too.
        refused &= !world->DestroyJoint(own->GetJointList() ? own->GetJointList()->joint : nullptr);
        // CreateChainBody's result is not looked at here. The chain counts as refused when it has
        // put nothing into either list.
        std::vector<b2Body*> bodies;
        std::vector<b2Joint*> joints;
        U::CreateChainBody(w, b2Vec2(0, 0), {b2Vec2(0, 0), b2Vec2(3, 0)}, bodies, joints, 0.2f, 1, 0, 0);
        refused &= bodies.empty() && joints.empty();
        refused &= U::CreateLayerBone(w, {}) == nullptr;
        return true;
    }
    PhysicWorld* world;
    bool tried = false, locked = false, refused = false;
};

TEST(BadGeometry, LockedWorldRefusesChangesInsideTheStep) {
    PhysicWorld world;
    EdgeLayer(world, GEOMETRY_SOLID_EDGES, {b2Vec2(-5, 0), b2Vec2(5, 0)});
    // The half height is 0.5 and the centre is at y = 0.5, so the box touches the ground line from
    // the start and the contact does not depend on a fall.
    b2Body* box = U::CreateRectBody(world.world, 0.5f, 0.5f, b2Vec2(0, 0.5f), 0, 0);
    Meddler meddler(&world);
    world.RegisterContactListener(box, &meddler);
    const int bodies = world.world->GetBodyCount();
    StepFrames(world, 5);
    // Without a contact the other flags would say nothing, so the test stops here if the callback
    // did not run.
    ASSERT_TRUE(meddler.tried);
    EXPECT_TRUE(meddler.locked);
    EXPECT_TRUE(meddler.refused);
    EXPECT_EQ(world.world->GetBodyCount(), bodies);
    EXPECT_FALSE(C::IsLocked(world.world));
    EXPECT_NE(U::CreateCircleBody(world.world, 1, b2Vec2(0, 9), 0, 0), nullptr);  // fine after the step
    // The circle and this move use the same numbers that were refused inside the step, so it was
    // the lock that stopped them and not the arguments.
    EXPECT_TRUE(C::SetTransform(box, b2Vec2(0, 5), 0));
}

// The same input handed straight to Box2D: each aborts the process.
void RawPolygon(std::vector<b2Vec2> v) {
    b2PolygonShape s;
    s.Set(v.data(), static_cast<int>(v.size()));
}

void RawTwoPointPolygon() { RawPolygon({b2Vec2(0, 0), b2Vec2(1, 0)}); }
void RawCollinearPolygon() { RawPolygon({b2Vec2(0, 0), b2Vec2(1, 1), b2Vec2(2, 2)}); }

// The NaN is in the definition, so Box2D's assertion fires while the body is being built.
void RawNanBody() {
    b2World w(b2Vec2(0, 0));
    b2BodyDef d;
    d.position = b2Vec2(NaN, 0);
    w.CreateBody(&d);
}

void RawFarShard() {
    b2World w(b2Vec2(0, 0));
    b2BodyDef d;
    // The body has to be dynamic, since Box2D does not work out inertia for a static one.
    d.type = b2_dynamicBody;
    b2Body* shard = w.CreateBody(&d);
    b2PolygonShape s;
    // The area is 0.1 * 0.1 / 2 = 0.005, so at density 1 the inertia about the origin is near
    // 10000, where neighbouring floats are about 0.001 apart. The true inertia about the centre is
    // roughly 0.000006, so the subtraction loses it in rounding.
    b2Vec2 v[3] = {b2Vec2(1000, 1000), b2Vec2(1000.1f, 1000), b2Vec2(1000, 1000.1f)};
    s.Set(v, 3);
    shard->CreateFixture(&s, 1);
}

// Returns a static body and writes a dynamic one through b, so a caller can fill both bodies of a
// joint definition in one statement. The world owns both.
b2Body* RawPair(b2World& w, b2Body** b) {
    b2BodyDef d;
    b2Body* a = w.CreateBody(&d);
    d.type = b2_dynamicBody;
    *b = w.CreateBody(&d);
    return a;
}

void RawPrismaticLimits() {
    b2World w(b2Vec2(0, 0));
    b2PrismaticJointDef p;
    p.bodyA = RawPair(w, &p.bodyB);
    // enableLimit stays false. Box2D checks the order of the limits when it builds the joint,
    // whether or not they are in use.
    p.lowerTranslation = 1;
    p.upperTranslation = 0;
    w.CreateJoint(&p);
}

void RawRevoluteLimits() {
    b2World w(b2Vec2(0, 0));
    b2RevoluteJointDef r;
    r.bodyA = RawPair(w, &r.bodyB);
    // The joint is created with good values, so the assertion that fires is the one in SetLimits
    // on a live joint.
    static_cast<b2RevoluteJoint*>(w.CreateJoint(&r))->SetLimits(1, 0);
}

void RawRopeJoint() {
    b2World w(b2Vec2(0, 0));
    b2JointDef rope;
    rope.type = e_ropeJoint;
    rope.bodyA = RawPair(w, &rope.bodyB);
    w.CreateJoint(&rope);
}

void RawCreateInsideStep() {
    // The listener is declared before the world, so it outlives the world that holds a pointer to
    // it.
    struct Creating : b2ContactListener {
        void PreSolve(b2Contact* c, const b2Manifold*) override {
            b2BodyDef d;
            c->GetFixtureA()->GetBody()->GetWorld()->CreateBody(&d);
        }
    } listener;
    b2World w(b2Vec2(0, -10));
    w.SetContactListener(&listener);
    b2BodyDef d;
    b2Body* ground = w.CreateBody(&d);
    b2PolygonShape s;
    // The same box serves as ground and as faller. The ground's top is at y = 0.5, and the second
    // box, centred at y = 1, has its bottom there too, so they touch without a fall.
    s.SetAsBox(5, 0.5f);
    ground->CreateFixture(&s, 0);
    d.type = b2_dynamicBody;
    d.position = b2Vec2(0, 1);
    w.CreateBody(&d)->CreateFixture(&s, 1);
    // Thirty steps are just an upper bound: the first PreSolve call ends the process.
    for (int i = 0; i < 30; ++i) w.Step(1.0f / 60, 8, 3);
}

TEST(BadGeometryDeathTest, BoxTwoDAbortsWithoutTheChecks) {
    // In this style the child process starts the test program afresh instead of carrying on from a
    // fork, which is the sounder choice if threads are running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Raw {
        const char* name;
        void (*call)();
    };
    for (Raw c : {Raw{"two_point_polygon", RawTwoPointPolygon}, Raw{"collinear_polygon", RawCollinearPolygon},
                  Raw{"nan_body", RawNanBody}, Raw{"far_shard", RawFarShard},
                  Raw{"prismatic_limits", RawPrismaticLimits}, Raw{"revolute_limits", RawRevoluteLimits},
                  Raw{"rope_joint", RawRopeJoint}, Raw{"create_inside_step", RawCreateInsideStep}}) {
        // The call runs in a child process, so the loop survives the abort and goes on to the next
        // case. The case passes only if the child dies with "Assertion" in its error output, so
        // Box2D must be built with its asserts on.
        EXPECT_DEATH(c.call(), "Assertion") << c.name;
    }
}

}  // namespace
