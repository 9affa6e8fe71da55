/*
 * Checks the helpers that build, inspect and change Box2D bodies: factories for single shapes,
 * scaled bodies, static layers, chains and pen strokes, then point ordering, edge paths,
 * joint-linked groups, body copies and applied forces. Tests build their own worlds, call the
 * helper and read the result back from the fixtures, joints or velocities Box2D holds. Box2D puts
 * a new fixture at the head of its body's list, so tests that look at one fixture rely on that
 * order. The global DEFAULT_DENSITY is shared across tests, and the one that changes it puts it
 * back.
 */
#include <algorithm>
#include <ostream>

#include <gtest/gtest.h>

#include "physics/core/B2Compat.h"
#include "physics/core/CorePhysicUtility.h"
#include "physics/core/Geometry.h"
#include "physics/core/PhysicConstants.h"
#include "physics/core/PhysicWorld.h"
#include "physics/core/StructUserData.h"
#include "shell/GameUtility.h"
#include "tests/support/WorldSteps.h"

namespace {

using U = CorePhysicUtility;

// Holds the values a one-shape factory must give when the caller passes only shape, place, angle
// and group. The null and count checks are ASSERTs because the lines after them read through the
// body and its first fixture.
void ExpectFactoryDefaults(b2Body* body, int group) {
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetType(), b2_dynamicBody);
    EXPECT_EQ(body->GetLinearDamping(), 0);
    EXPECT_EQ(body->GetAngularDamping(), 0);
    ASSERT_EQ(FixtureCount(body), 1);
    b2Fixture* f = body->GetFixtureList();
    EXPECT_FLOAT_EQ(f->GetDensity(), 1.0f);
    EXPECT_FLOAT_EQ(f->GetFriction(), 0.3f);
    EXPECT_EQ(f->GetRestitution(), 0);
    EXPECT_EQ(f->GetFilterData().categoryBits, 0x0001);
    EXPECT_EQ(f->GetFilterData().maskBits, COLLIDE_ALL);
    EXPECT_EQ(f->GetFilterData().groupIndex, group);
}

// The rectangle's size arguments are half extents: 1 and 2 give a 2 by 4 box. Each factory gets a
// different group, so a fixed group index would show up.
TEST(CorePhysicUtility, OneShapeFactoriesUseTheDefaults) {
    PhysicWorld world;
    b2Body* box = U::CreateRectBody(world.world, 1, 2, b2Vec2(3, 4), 0.5f, -7);
    ExpectFactoryDefaults(box, -7);
    EXPECT_EQ(box->GetPosition(), b2Vec2(3, 4));
    EXPECT_FLOAT_EQ(box->GetAngle(), 0.5f);
    EXPECT_NEAR(box->GetMass(), 8, 1e-4);  // 2 x 4 at density 1
    ExpectFactoryDefaults(U::CreateCircleBody(world.world, 1, b2Vec2(0, 0), 0, -3), -3);
    ExpectFactoryDefaults(
        U::CreatePolygonBody(world.world, {b2Vec2(0, 0), b2Vec2(2, 0), b2Vec2(0, 2)}, b2Vec2(0, 0), 0, 0), 0);

    // The density is read when a body is created, not at program start, so changing the global
    // between calls must affect the next body. It goes back to 1 before the check, since later
    // mass and force checks count on density 1.
    DEFAULT_DENSITY = 2.25f;  // as the fighter builder does while it builds
    b2Body* dense = U::CreateCircleBody(world.world, 1, b2Vec2(0, 0), 0, 0);
    DEFAULT_DENSITY = 1.0f;
    EXPECT_FLOAT_EQ(dense->GetFixtureList()->GetDensity(), 2.25f);
}

// Geometry sizes are full extents, unlike the half extents CreateRectBody takes. A width of 1 at
// scale 2 is 2 across, which puts the corners at plus and minus 1.
TEST(CorePhysicUtility, CustomBodyScalesRecordsAroundTheOrigin) {
    PhysicWorld world;
    Geometry box;
    box.type = GEOMETRY_BOX;
    box.width = box.height = 1;
    b2Body* body = U::CreateCustomBody(world.world, b2Vec2(5, 6), 0, 2, {box}, b2Vec2(0, 0), 0);
    ASSERT_EQ(FixtureCount(body), 1);
    auto* shape = static_cast<b2PolygonShape*>(body->GetFixtureList()->GetShape());
    for (int i = 0; i < shape->m_count; ++i) {
        EXPECT_FLOAT_EQ(std::abs(shape->m_vertices[i].x), 1);
        EXPECT_FLOAT_EQ(std::abs(shape->m_vertices[i].y), 1);
    }
    EXPECT_EQ(body->GetPosition(), b2Vec2(5, 6));

    Geometry circle, polygon, edges;
    circle.type = GEOMETRY_CIRCLE;
    circle.width = 2;
    // Points have the origin taken off before scaling: (3, 1) less (1, 1) is (2, 0), and half of
    // that is (1, 0). The width is a diameter, so 2 becomes radius 1 and then 0.5.
    circle.center = b2Vec2(3, 1);
    polygon.type = GEOMETRY_POLYGON;
    polygon.vertices = {b2Vec2(1, 1), b2Vec2(3, 1), b2Vec2(1, 3)};
    edges.type = GEOMETRY_SOLID_EDGES;  // not a body shape: skipped
    edges.vertices = {b2Vec2(0, 0), b2Vec2(1, 0)};
    b2Body* custom =
        U::CreateCustomBody(world.world, b2Vec2(0, 0), 0, 0.5f, {circle, polygon, edges}, b2Vec2(1, 1), -4);
    ASSERT_EQ(FixtureCount(custom), 2);
    auto* c = static_cast<b2CircleShape*>(custom->GetFixtureList()->GetNext()->GetShape());  // newest first
    EXPECT_FLOAT_EQ(c->m_radius, 0.5f);
    EXPECT_EQ(c->m_p, b2Vec2(1, 0));
    auto* p = static_cast<b2PolygonShape*>(custom->GetFixtureList()->GetShape());
    // The polygon's rightmost point follows the same rule: (3 - 1) * 0.5 = 1.
    float maxX = 0;
    for (int i = 0; i < p->m_count; ++i) maxX = std::max(maxX, p->m_vertices[i].x);
    EXPECT_FLOAT_EQ(maxX, 1);
    EXPECT_EQ(custom->GetFixtureList()->GetFilterData().groupIndex, -4);
}

// One geometry type and what a layer built from it must hold. With zero fixtures expected, shape
// and category are not compared.
struct LayerCase {
    const char* name;
    int type;
    int fixtures;
    b2Shape::Type shape;
    uint16_t category;
    // GoogleTest finds this by argument lookup and prints the case's name in messages instead of
    // the raw bytes of the struct.
    friend void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.name; }
};

class LayerBone : public ::testing::TestWithParam<LayerCase> {};

TEST_P(LayerBone, BuildsStaticFixturesOfTheRightCategory) {
    const LayerCase& c = GetParam();
    PhysicWorld world;
    // One record serves all the types: the box and circle need the size and centre, the polygon
    // and edge types the points. Four points make three edges when joined in turn, but a single
    // polygon.
    Geometry g;
    g.type = c.type;
    g.width = 2;
    g.height = 1;
    g.center = b2Vec2(4, 4);
    g.vertices = {b2Vec2(0, 0), b2Vec2(3, 0), b2Vec2(6, 1), b2Vec2(9, 1)};
    b2Body* body = U::CreateLayerBone(world.world, {g});
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetType(), b2_staticBody);
    EXPECT_EQ(body->GetPosition(), b2Vec2(0, 0));
    ASSERT_EQ(FixtureCount(body), c.fixtures);
    // An unknown type still gives a body, only without fixtures, so this loop then has nothing to
    // visit.
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        EXPECT_EQ(f->GetType(), c.shape);
        EXPECT_EQ(f->GetFilterData().categoryBits, c.category);
        EXPECT_EQ(f->GetFilterData().maskBits, COLLIDE_ALL);
        EXPECT_EQ(f->GetFilterData().groupIndex, 0);
        // Box2D 2.4 edges can be one-sided, which would let bodies through from one side. Even the
        // one-way and drop-through types must be two-sided here; their category bits are what sets
        // them apart.
        if (f->GetType() == b2Shape::e_edge) {
            EXPECT_FALSE(static_cast<b2EdgeShape*>(f->GetShape())->m_oneSided);
        }
    }
}

// The names become test name suffixes, so they must be unique and use only letters, digits and
// underscores. The one-way category adds 0x0004 to the solid 0x0012, and drop-through adds 0x0020
// to that.
INSTANTIATE_TEST_SUITE_P(Types, LayerBone,
                         ::testing::Values(LayerCase{"box", GEOMETRY_BOX, 1, b2Shape::e_polygon, 0x0012},
                                           LayerCase{"circle", GEOMETRY_CIRCLE, 1, b2Shape::e_circle, 0x0012},
                                           LayerCase{"polygon", GEOMETRY_POLYGON, 1, b2Shape::e_polygon, 0x0012},
                                           LayerCase{"one_way", GEOMETRY_ONE_WAY_EDGES, 3, b2Shape::e_edge, 0x0016},
                                           LayerCase{"drop_through", GEOMETRY_DROP_EDGES, 3, b2Shape::e_edge, 0x0036},
                                           LayerCase{"solid", GEOMETRY_SOLID_EDGES, 3, b2Shape::e_edge, 0x0012},
                                           LayerCase{"unknown", 9, 0, b2Shape::e_edge, 0}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(CorePhysicUtility, PolygonInAnyOrderBuildsTheSameFixture) {
    PhysicWorld world;
    const std::vector<b2Vec2> ccw{b2Vec2(0, 0), b2Vec2(4, 0), b2Vec2(5, 2), b2Vec2(2, 4), b2Vec2(-1, 2)};
    // Returns the vertices Box2D stored, not the ones passed in. Only the first m_count entries of
    // the fixed-size array are in use.
    auto build = [&](std::vector<b2Vec2> v) {
        Geometry g;
        g.type = GEOMETRY_POLYGON;
        g.vertices = std::move(v);
        auto* s = static_cast<b2PolygonShape*>(U::CreateLayerBone(world.world, {g})->GetFixtureList()->GetShape());
        return std::vector<b2Vec2>(s->m_vertices, s->m_vertices + s->m_count);
    };
    std::vector<b2Vec2> expected = build(ccw);
    // Makes sure no corner was dropped; otherwise the comparisons below could agree on equally
    // reduced polygons.
    ASSERT_EQ(expected.size(), 5u);
    std::vector<b2Vec2> clockwise(ccw.rbegin(), ccw.rend());
    EXPECT_EQ(build(clockwise), expected);
    // A star-shaped order that crosses itself, so merely reversing a clockwise list would not be
    // enough.
    EXPECT_EQ(build({ccw[2], ccw[0], ccw[4], ccw[1], ccw[3]}), expected);
}

TEST(CorePhysicUtility, LayerEdgesAreSolidFromBothSides) {
    // 2.4's chain shapes are one-sided; the layer's separate edges hold from below too.
    PhysicWorld world;
    EdgeLayer(world, GEOMETRY_SOLID_EDGES, {b2Vec2(-10, 0), b2Vec2(0, 0), b2Vec2(10, 0)});
    b2Body* above = U::CreateCircleBody(world.world, 0.5f, b2Vec2(-3, 2), 0, 0);
    b2Body* below = U::CreateCircleBody(world.world, 0.5f, b2Vec2(3, -3), 0, 0);
    // At 30 upwards against a gravity of 50 the ball could rise 30 * 30 / (2 * 50) = 9 units, well
    // past the edge 3 above it. Ending below 0 therefore means the edge stopped it.
    below->SetLinearVelocity(b2Vec2(0, 30));
    StepFrames(world, 40);
    // Resting on the edge puts the centre one radius above it, at 0.5.
    EXPECT_NEAR(above->GetPosition().y, 0.5f, 0.05f);
    EXPECT_LT(below->GetPosition().y, 0);
}

// A line, the link length to cut it by, and the number of points resampling must return.
struct ChainCase {
    const char* name;
    std::vector<b2Vec2> points;
    float linkLength;
    size_t linkPoints;
    friend void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }
};

class ChainResampling : public ::testing::TestWithParam<ChainCase> {};

TEST_P(ChainResampling, GivesLinksAndJoints) {
    const ChainCase& c = GetParam();
    EXPECT_EQ(U::ResampleChain(c.points, c.linkLength).size(), c.linkPoints);
    PhysicWorld world;
    std::vector<b2Body*> bodies;
    std::vector<b2Joint*> joints;
    U::CreateChainBody(world.world, b2Vec2(0, 0), c.points, bodies, joints, 0.4f, c.linkLength, 0.1f, -2);
    // Links lie between neighbouring points and joints between neighbouring links, so 11 points
    // give 10 links and 9 joints. The tests against zero keep the unsigned subtraction from
    // wrapping round for empty and single-point results.
    size_t links = c.linkPoints > 1 ? c.linkPoints - 1 : 0;
    EXPECT_EQ(bodies.size(), links);
    EXPECT_EQ(joints.size(), links > 0 ? links - 1 : 0);
}

// At link length 1 a leftover of 0.4 adds no point, while 0.6 adds one. Zero, negative and NaN
// lengths give an empty result, and so does a length that would cut the line into a million links.
INSTANTIATE_TEST_SUITE_P(Lines, ChainResampling,
                         ::testing::Values(ChainCase{"ten_units", {b2Vec2(0, 0), b2Vec2(10, 0)}, 1, 11},
                                           ChainCase{"ten_point_four", {b2Vec2(0, 0), b2Vec2(10.4f, 0)}, 1, 11},
                                           ChainCase{"ten_point_six", {b2Vec2(0, 0), b2Vec2(10.6f, 0)}, 1, 12},
                                           ChainCase{
                                               "two_segments", {b2Vec2(0, 0), b2Vec2(2.6f, 0), b2Vec2(2.6f, 2)}, 1, 6},
                                           ChainCase{"single_point", {b2Vec2(1, 1)}, 1, 1},
                                           ChainCase{"zero_link", {b2Vec2(0, 0), b2Vec2(10, 0)}, 0, 0},
                                           ChainCase{"negative_link", {b2Vec2(0, 0), b2Vec2(10, 0)}, -1, 0},
                                           ChainCase{"nan_link", {b2Vec2(0, 0), b2Vec2(10, 0)}, std::nanf(""), 0},
                                           ChainCase{"too_many_links", {b2Vec2(0, 0), b2Vec2(1000, 0)}, 0.001f, 0}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(CorePhysicUtility, ChainLinksSitBetweenTheirPoints) {
    PhysicWorld world;
    std::vector<b2Body*> bodies;
    std::vector<b2Joint*> joints;
    // The line runs up from (10, 20) to (10, 23), giving points at heights 20, 21, 22 and 23. The
    // middle link is centred between 21 and 22 and turned a quarter circle to lie along the line.
    U::CreateChainBody(world.world, b2Vec2(10, 20), {b2Vec2(0, 0), b2Vec2(0, 3)}, bodies, joints, 0.4f, 1, 0.2f, -5);
    ASSERT_EQ(bodies.size(), 3u);
    EXPECT_NEAR(bodies[1]->GetPosition().x, 10, 1e-5);
    EXPECT_NEAR(bodies[1]->GetPosition().y, 21.5f, 1e-5);
    EXPECT_NEAR(bodies[1]->GetAngle(), 1.5707964f, 1e-5);
    EXPECT_FLOAT_EQ(bodies[1]->GetFixtureList()->GetDensity(), 100);
    EXPECT_EQ(bodies[1]->GetFixtureList()->GetFilterData().groupIndex, -5);
    ASSERT_EQ(joints.size(), 2u);
    // The first joint sits on the point its two links share, at height 21. Linked neighbours must
    // not collide, since their ends meet there.
    EXPECT_NEAR(joints[0]->GetAnchorA().y, 21, 1e-5);
    EXPECT_FALSE(joints[0]->GetCollideConnected());
}

TEST(CorePhysicUtility, StrokeBodyHasOneLongerBoxPerSegment) {
    PhysicWorld world;
    b2Body* body = U::CreateBodyForMagicPenBody(world.world, b2Vec2(1, 1), {b2Vec2(0, 0), b2Vec2(4, 0), b2Vec2(4, 3)},
                                                0.5f, 1, -2);
    ASSERT_EQ(FixtureCount(body), 2);
    b2Fixture* vertical = body->GetFixtureList();  // newest first
    b2AABB box;
    // Box2D widens a polygon's bounding box by its skin radius on each side, hence the two radii
    // added to the length below.
    ASSERT_TRUE(B2Compat::GetFixtureAABB(vertical, 0, box));
    EXPECT_NEAR(box.upperBound.y - box.lowerBound.y, 4 + 2 * b2_polygonRadius, 1e-4);  // 3 + 1 extra
    // Stroke points are relative to the body: x = 4 on a body at x = 1 is 5 in the world.
    EXPECT_NEAR(box.GetCenter().x, 5, 1e-4);
}

TEST(CorePhysicUtility, DetIsTwiceTheSignedArea) {
    // The triangle has an area of one half, so the result is 1. Swapping its last two points makes
    // it clockwise and flips the sign.
    EXPECT_FLOAT_EQ(U::Det(0, 0, 1, 0, 0, 1), 1);
    EXPECT_FLOAT_EQ(U::Det(0, 0, 0, 1, 1, 0), -1);
}

TEST(CorePhysicUtility, ArrangeCounterClockwiseSquare) {
    // Two points share the smallest x, so this also fixes the tie: the lower one, (0, 0), comes
    // first.
    std::vector<b2Vec2> v{b2Vec2(1, 1), b2Vec2(0, 0), b2Vec2(1, 0), b2Vec2(0, 1)};
    U::ArrangeCouterClockwise(v);
    EXPECT_EQ(v, (std::vector<b2Vec2>{b2Vec2(0, 0), b2Vec2(1, 0), b2Vec2(1, 1), b2Vec2(0, 1)}));
}

TEST(CorePhysicUtility, ArrangeCounterClockwiseGivesOneOrderForEveryPermutation) {
    std::vector<b2Vec2> hexagon{b2Vec2(-3, 0.5f), b2Vec2(-1, -2), b2Vec2(1.5f, -2.5f),
                                b2Vec2(3, 0),     b2Vec2(2, 2),   b2Vec2(-0.5f, 3)};
    // next_permutation visits every order only when it starts from the sorted one; 6 points give
    // 720.
    std::vector<int> order{0, 1, 2, 3, 4, 5};
    std::vector<b2Vec2> first;
    int permutations = 0;
    do {
        std::vector<b2Vec2> v;
        v.reserve(order.size());
        for (int i : order) v.push_back(hexagon[i]);
        U::ArrangeCouterClockwise(v);
        // The first result becomes the reference for the others, and is itself compared with the
        // expected order after the loop.
        if (first.empty()) first = v;
        ASSERT_EQ(v, first) << "permutation " << permutations;
        ++permutations;
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_EQ(permutations, 720);
    EXPECT_EQ(first, hexagon);  // leftmost first, lower points, then back along the top
    EXPECT_GT(GameUtility::GetPolygonArea(first), 0);
}

// Fewer than three points have no turning direction. The pair is listed right to left, so a sort
// by x would be noticed.
TEST(CorePhysicUtility, ArrangeCounterClockwiseLeavesShortListsAlone) {
    for (std::vector<b2Vec2> v :
         {std::vector<b2Vec2>{}, std::vector<b2Vec2>{b2Vec2(5, 5)}, std::vector<b2Vec2>{b2Vec2(5, 5), b2Vec2(1, 1)}}) {
        std::vector<b2Vec2> copy = v;
        U::ArrangeCouterClockwise(v);
        EXPECT_EQ(v, copy);
    }
}

TEST(CorePhysicUtility, FixturePathIsTheConnectedRun) {
    PhysicWorld world;
    Geometry five, other;
    five.type = other.type = GEOMETRY_ONE_WAY_EDGES;
    five.vertices = {b2Vec2(0, 0), b2Vec2(2, 0), b2Vec2(4, 1), b2Vec2(6, 1), b2Vec2(8, 0)};
    other.vertices = {b2Vec2(20, 5), b2Vec2(25, 5), b2Vec2(30, 6)};
    Geometry box;
    box.type = GEOMETRY_BOX;
    box.width = box.height = 1;
    // The box stands between the two edge runs, so the layer mixes fixture types: 4 edges, 1
    // polygon and 2 edges.
    b2Body* layer = U::CreateLayerBone(world.world, {five, box, other});
    int edges = 0;
    for (b2Fixture* f = layer->GetFixtureList(); f; f = f->GetNext()) {
        if (f->GetType() != b2Shape::e_edge) {
            EXPECT_TRUE(U::FindFixturePath(f).empty());
            continue;
        }
        ++edges;
        auto* e = static_cast<b2EdgeShape*>(f->GetShape());
        // Whichever edge the search starts from, it must return the whole run in the order it was
        // given. The runs are told apart by x: one ends at 8, the other starts at 20.
        EXPECT_EQ(U::FindFixturePath(f), e->m_vertex1.x < 10 ? five.vertices : other.vertices);
    }
    EXPECT_EQ(edges, 6);
}

TEST(CorePhysicUtility, RegroupingStopsAtTheAnchor) {
    PhysicWorld world;
    b2Body* x = U::CreateRectBody(world.world, 0.5f, 0.5f, b2Vec2(0, 0), 0, 0);
    b2Body* y = U::CreateRectBody(world.world, 0.5f, 0.5f, b2Vec2(0, -2), 0, 0);
    b2Body* z = U::CreateRectBody(world.world, 0.5f, 0.5f, b2Vec2(5, 0), 0, 0);
    // Joins two bodies at the second one's centre. Initialize turns that world point into local
    // anchors, so the bodies must already be in place.
    auto join = [&](b2Body* a, b2Body* b) {
        b2RevoluteJointDef d;
        d.Initialize(a, b, b->GetPosition());
        B2Compat::CreateJoint(world.world, d);
    };
    join(world.anchorBody, x);
    join(x, y);
    join(world.anchorBody, z);
    std::vector<b2Body*> found;
    // The walk follows joints from x and includes x itself. Without the stop at the anchor it
    // would go on to z, which hangs on the same anchor.
    U::GetAllBodyRelate(x, found, world.anchorBody);
    EXPECT_EQ(found, (std::vector<b2Body*>{x, y}));
    U::SetGroupForAllBodyRelate(-9, x, world.anchorBody);
    EXPECT_EQ(x->GetFixtureList()->GetFilterData().groupIndex, -9);
    EXPECT_EQ(y->GetFixtureList()->GetFilterData().groupIndex, -9);
    EXPECT_EQ(z->GetFixtureList()->GetFilterData().groupIndex, 0);
    // The anchor must keep its own filter too: it is shared by what hangs on it and collides with
    // nothing.
    EXPECT_EQ(world.anchorBody->GetFixtureList()->GetFilterData().groupIndex, 0);
    EXPECT_EQ(world.anchorBody->GetFixtureList()->GetFilterData().maskBits, COLLIDE_NOTHING);
}

TEST(CorePhysicUtility, FixtureSetters) {
    PhysicWorld world;
    b2Body* body = U::CreateRectBody(world.world, 1, 1, b2Vec2(0, 0), 0, 0);
    b2CircleShape c;
    c.m_radius = 0.5f;
    // A second fixture shows that the setters reach the whole list and not just its head.
    B2Compat::CreateFixture(body, &c, 1);
    b2Filter filter;
    filter.categoryBits = COLLIDE_BODY | COLLIDE_WEAPON;
    filter.maskBits = COLLIDE_ALL & ~(COLLIDE_BODY | COLLIDE_WEAPON);
    filter.groupIndex = -4;
    U::SetColisionFilter(body, filter);
    U::SetFriction(body, 10);
    U::SetSensor(body, true);
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        EXPECT_EQ(f->GetFilterData().categoryBits, 0x000A);
        // The mask is 0xFFFF with the two category bits, 0x000A, taken out.
        EXPECT_EQ(f->GetFilterData().maskBits, 0xFFF5);
        EXPECT_EQ(f->GetFilterData().groupIndex, -4);
        EXPECT_EQ(f->GetFriction(), 10);
        EXPECT_TRUE(f->IsSensor());
    }
}

TEST(CorePhysicUtility, CopyBodyCopiesShapesNotState) {
    // Two worlds, because the copy has to be built in the target rather than beside its source.
    PhysicWorld source, target;
    b2Body* ground = EdgeLayer(source, GEOMETRY_DROP_EDGES, {b2Vec2(0, 0), b2Vec2(5, 0), b2Vec2(9, 2)});
    b2Body* ball = U::CreateCircleBody(source.world, 0.7f, b2Vec2(3, 4), 0.25f, -6);
    ball->SetLinearDamping(0.5f);
    ball->SetAngularDamping(0.2f);
    // Velocity and user data are set only to show that they stay behind; the damping and fixture
    // settings must come across.
    ball->SetLinearVelocity(b2Vec2(5, 5));
    ball->GetFixtureList()->SetRestitution(0.4f);
    ball->GetFixtureList()->SetRestitutionThreshold(3);
    ball->GetFixtureList()->SetSensor(true);
    StructUserData data;
    B2Compat::SetUserData(ball, &data);

    b2Body* groundCopy = U::CopyBody(ground, target.world);
    ASSERT_NE(groundCopy, nullptr);
    EXPECT_EQ(groundCopy->GetType(), b2_staticBody);
    EXPECT_EQ(FixtureCount(groundCopy), 2);
    EXPECT_EQ(groundCopy->GetFixtureList()->GetFilterData().categoryBits, 0x0036);

    b2Body* copy = U::CopyBody(ball, target.world);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetWorld(), target.world);
    EXPECT_EQ(copy->GetType(), b2_dynamicBody);
    EXPECT_EQ(copy->GetPosition(), b2Vec2(3, 4));
    EXPECT_FLOAT_EQ(copy->GetAngle(), 0.25f);
    EXPECT_FLOAT_EQ(copy->GetLinearDamping(), 0.5f);
    EXPECT_FLOAT_EQ(copy->GetAngularDamping(), 0.2f);
    EXPECT_EQ(copy->GetLinearVelocity(), b2Vec2(0, 0));
    EXPECT_EQ(B2Compat::GetStructUserData(copy), nullptr);
    b2Fixture* f = copy->GetFixtureList();
    EXPECT_FLOAT_EQ(static_cast<b2CircleShape*>(f->GetShape())->m_radius, 0.7f);
    EXPECT_FLOAT_EQ(f->GetRestitution(), 0.4f);
    EXPECT_FLOAT_EQ(f->GetRestitutionThreshold(), 3);
    EXPECT_TRUE(f->IsSensor());
    EXPECT_EQ(f->GetFilterData().groupIndex, -6);
    EXPECT_FLOAT_EQ(f->GetDensity(), 1);
}

TEST(CorePhysicUtility, SpringForcePullsAndDamps) {
    // A bare world without gravity, so the spring is the only thing that changes the speeds.
    b2World world(b2Vec2(0, 0));
    b2Body* a = U::CreateCircleBody(&world, 0.5f, b2Vec2(0, 0), 0, 0);
    b2Body* b = U::CreateCircleBody(&world, 0.5f, b2Vec2(2, 0), 0, 0);
    const float mass = b->GetMass();
    // The last three arguments are stiffness, damping and rest length. Stretched by 2 at stiffness
    // 10, the spring pulls with 20, and one step of 1/60 s changes each speed by 20 / mass / 60,
    // in opposite directions.
    U::AddSpringForce(a, b2Vec2(0, 0), b, b2Vec2(0, 0), 10, 0, 0);
    world.Step(1.0f / 60, 8, 3);
    EXPECT_NEAR(b->GetLinearVelocity().x, -20 / mass / 60, 1e-4);
    EXPECT_NEAR(a->GetLinearVelocity().x, 20 / mass / 60, 1e-4);

    // At the rest length only the damping acts, against the relative motion.
    b2Body* c = U::CreateCircleBody(&world, 0.5f, b2Vec2(0, 10), 0, 0);
    b2Body* d = U::CreateCircleBody(&world, 0.5f, b2Vec2(3, 10), 0, 0);
    d->SetLinearVelocity(b2Vec2(6, 0));
    // The distance equals the rest length of 3, so the stretch adds nothing. Damping 2 times the
    // relative speed 6 gives the force of 12.
    U::AddSpringForce(c, b2Vec2(0, 0), d, b2Vec2(0, 0), 10, 2, 3);
    world.Step(1.0f / 60, 8, 3);
    EXPECT_NEAR(d->GetLinearVelocity().x, 6 - 12 / mass / 60, 1e-3);
    EXPECT_NEAR(c->GetLinearVelocity().x, 12 / mass / 60, 1e-3);
}

TEST(CorePhysicUtility, AccelerationForceCancelsGravity) {
    PhysicWorld world;
    b2Body* body = U::CreateRectBody(world.world, 1, 3, b2Vec2(0, 0), 0, 0);
    for (int i = 0; i < 30; ++i) {
        // The argument is an acceleration, so the helper has to scale it by the body's mass, here
        // 12 for a 2 by 6 box. It is applied before every update because Box2D by default clears
        // forces after each step.
        U::ApplyForceWithAccelerate(body, b2Vec2(0, 50));
        world.Update();
    }
    EXPECT_NEAR(body->GetPosition().y, 0, 1e-4);
}

}  // namespace
