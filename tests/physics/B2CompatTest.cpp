// Pins each way B2Compat expresses the 2.3.2 behaviour the game was tuned on with
// Debian's Box2D 2.4.1.
#include <cmath>

#include <gtest/gtest.h>

#include "physics/core/B2Compat.h"
#include "physics/core/CorePhysicUtility.h"
#include "physics/core/PhysicWorld.h"
#include "physics/core/StructUserData.h"
#include "tests/support/WorldSteps.h"

namespace {

using C = B2Compat;
using U = CorePhysicUtility;
constexpr float PI = 3.14159265359f;

// Two free circles 2 apart without gravity, so only the joint under test moves them. Their masses
// differ, which keeps the reduced mass distinct from either one. The world is declared first
// because the body initialisers use it, and it owns both bodies.
struct Pair {
    b2World world{b2Vec2(0, 0)};
    b2Body* a = U::CreateCircleBody(&world, 0.5f, b2Vec2(0, 0), 0, 0);
    b2Body* b = U::CreateCircleBody(&world, 1.0f, b2Vec2(2, 0), 0, 0);
};

TEST(B2CompatSpring, StiffnessIsTheOldFrequencyFormula) {
    Pair p;
    // The last three arguments are the rest length 2, the frequency 15 Hz and the damping ratio 5.
    b2DistanceJoint* spring = C::MakeSpringLink(&p.world, p.a, p.b, b2Vec2(0, 0), b2Vec2(0, 0), 2, 15, 5);
    ASSERT_NE(spring, nullptr);
    const float mA = p.a->GetMass(), mB = p.b->GetMass();
    const float m = mA * mB / (mA + mB);  // 2.3.2's effective mass with centred anchors
    const float omega = 2 * PI * 15;
    // Box2D 2.4 takes stiffness and damping in physical units, so the frequency is converted as k
    // = m w^2 and the ratio as d = 2 m z w. The tolerances are relative, a thousandth of the
    // expected value.
    EXPECT_NEAR(spring->GetStiffness(), m * omega * omega, 1e-3 * m * omega * omega);
    EXPECT_NEAR(spring->GetDamping(), 2 * m * 5 * omega, 1e-3 * 2 * m * 5 * omega);
    EXPECT_FLOAT_EQ(C::GetSpringHz(spring), 15);
    EXPECT_FLOAT_EQ(C::GetSpringDampingRatio(spring), 5);
    EXPECT_LT(spring->GetMinLength(), 0.01f);  // a spring, not a rod
    EXPECT_EQ(spring->GetMaxLength(), FLT_MAX);
}

TEST(B2CompatSpring, OscillatesAtItsFrequency) {
    Pair p;
    b2DistanceJoint* spring = C::MakeSpringLink(&p.world, p.a, p.b, b2Vec2(0, 0), b2Vec2(0, 0), 2, 2, 0);
    // With damping 0 the swing keeps going, so several peaks can be timed. The start is itself the
    // longest stretch but is not recorded, because rising is still false there.
    p.b->SetTransform(b2Vec2(3, 0), 0);  // stretched by 1, then let go
    float last = spring->GetCurrentLength();
    bool rising = false;
    std::vector<float> peaks;  // times of the longest stretch
    for (int i = 1; i <= 240; ++i) {
        p.world.Step(1.0f / 60, 8, 3);
        float length = spring->GetCurrentLength();
        // A peak is noted at the first step where the length stops growing, up to a step late.
        // Taking the difference of two peaks cancels most of that delay, and the tolerance of 0.03
        // s covers nearly two steps of 1/60 s.
        if (length > last) {
            rising = true;
        } else if (rising) {
            peaks.push_back(i / 60.0f);
            rising = false;
        }
        last = length;
    }
    ASSERT_GE(peaks.size(), 3u);
    EXPECT_NEAR(peaks[2] - peaks[1], 0.5f, 0.03f);  // 2 Hz
}

TEST(B2CompatSpring, FrequencyZeroIsARigidRod) {
    Pair p;
    b2DistanceJoint* rod = C::MakeSpringLink(&p.world, p.a, p.b, b2Vec2(0, 0), b2Vec2(0, 0), 2, 0, 0.7f);
    // One body moves across the rod and the other away along it, so a joint with any give would
    // show a changed length within the second that follows.
    p.b->SetLinearVelocity(b2Vec2(0, 10));
    p.a->SetLinearVelocity(b2Vec2(-3, 0));
    StepWorld(p.world, 60);
    EXPECT_NEAR(rod->GetCurrentLength(), 2, 0.02f);

    // The setter switches the joint's nature both ways: above zero it opens the length limits and
    // gives stiffness, at zero it closes them to one length and clears the stiffness.
    C::SetSpringHz(rod, 4);  // and back to a spring
    EXPECT_EQ(rod->GetMaxLength(), FLT_MAX);
    EXPECT_GT(rod->GetStiffness(), 0);
    C::SetSpringHz(rod, 0);
    EXPECT_FLOAT_EQ(rod->GetMinLength(), rod->GetMaxLength());
    EXPECT_EQ(rod->GetStiffness(), 0);
}

TEST(B2CompatSpring, RetunedWhenFrequencyOrMassChanges) {
    Pair p;
    b2DistanceJoint* spring = C::MakeSpringLink(&p.world, p.a, p.b, b2Vec2(0, 0), b2Vec2(0, 0), 2, 10, 1);
    const float k10 = spring->GetStiffness();
    C::SetSpringHz(spring, 20);
    // Stiffness grows with the square of the frequency, so going from 10 to 20 Hz gives four times
    // k10.
    EXPECT_NEAR(spring->GetStiffness(), 4 * k10, 1e-3 * k10);
    C::SetSpringDampingRatio(spring, 2);
    EXPECT_FLOAT_EQ(C::GetSpringDampingRatio(spring), 2);

    // Both masses doubled: the reduced mass and the stiffness double too.
    const float before = spring->GetStiffness();
    ASSERT_TRUE(C::SetDensity(p.a->GetFixtureList(), 2));
    ASSERT_TRUE(C::SetDensity(p.b->GetFixtureList(), 2));
    // In Box2D a new density does not reach the body's mass until the mass data is reset, and a
    // joint's stiffness is a plain number that does not follow the mass. The wrapper's reset
    // therefore also retunes the attached springs; otherwise their frequency would drift. Both
    // bodies must be reset before the result is exactly double.
    C::ResetMassData(p.a);
    C::ResetMassData(p.b);
    EXPECT_NEAR(spring->GetStiffness(), 2 * before, 1e-3 * before);
    // A fixture added through B2Compat retunes as well.
    b2CircleShape extra;
    extra.m_radius = 1;
    C::CreateFixture(p.a, &extra, 1);
    // Only one body gains mass here, so the reduced mass grows by less than that body's share and
    // the test asks just for an increase.
    EXPECT_GT(spring->GetStiffness(), 2 * before);
}

TEST(B2CompatRope, SlackDoesNotResistAndStretchStopsAtMaximum) {
    b2World world(b2Vec2(0, -50));
    b2BodyDef def;
    // A default body definition is static, so the hook stays put while the weight falls.
    b2Body* hook = C::CreateBody(&world, def);
    b2Body* weight = U::CreateCircleBody(&world, 0.5f, b2Vec2(0, -1), 0, 0);
    b2DistanceJoint* rope = C::MakeRopeLink(&world, hook, weight, b2Vec2(0, 0), b2Vec2(0, 0), 3);
    ASSERT_NE(rope, nullptr);
    world.Step(1.0f / 60, 8, 3);
    EXPECT_NEAR(weight->GetLinearVelocity().y, -50.0f / 60, 1e-3);  // slack: free fall
    float longest = 0;
    // The weight drops from 1 to 3 below the hook and arrives at about 14 units a second, which is
    // more than 0.2 per step. The bound of 3.1 shows that the rope catches it without a visible
    // overshoot, and two seconds let it settle.
    for (int i = 0; i < 120; ++i) {
        world.Step(1.0f / 60, 8, 3);
        longest = std::max(longest, rope->GetCurrentLength());
    }
    EXPECT_NEAR(rope->GetCurrentLength(), 3, 0.02f);
    EXPECT_LT(longest, 3.1f);
    weight->SetLinearVelocity(b2Vec2(0, 20));  // thrown back up: the rope goes slack again
    world.Step(1.0f / 60, 8, 3);
    EXPECT_LT(rope->GetCurrentLength(), 3);
}

TEST(B2CompatMouse, DefaultsAndStiffnessOfTheOldPin) {
    b2World world(b2Vec2(0, -50));
    b2BodyDef def;
    b2Body* anchor = C::CreateBody(&world, def);
    b2Body* body = U::CreateCircleBody(&world, 0.9f, b2Vec2(0, 0), 0, 0);
    b2MouseJoint* pin = C::MakeMousePin(&world, anchor, body, b2Vec2(0, 0), 1000 * body->GetMass());
    ASSERT_NE(pin, nullptr);
    // The pin gets no frequency or ratio from the caller, so 5 Hz and 0.7 are the defaults that
    // MakeMousePin supplies.
    const float m = body->GetMass(), omega = 2 * PI * 5;
    EXPECT_NEAR(pin->GetStiffness(), m * omega * omega, 1e-3 * m * omega * omega);
    EXPECT_NEAR(pin->GetDamping(), 2 * m * 0.7f * omega, 1e-3 * m * omega);
    EXPECT_FLOAT_EQ(C::GetSpringHz(pin), 5);
    EXPECT_FLOAT_EQ(C::GetSpringDampingRatio(pin), 0.7f);

    // 2.4's own defaults (stiffness 0) give no position correction: a pin knocked off its
    // target stays off, where the old pin pulls back (and sags by g / w^2 under gravity).
    b2Body* loose = U::CreateCircleBody(&world, 0.9f, b2Vec2(10, 0), 0, 0);
    b2MouseJointDef plain;
    plain.bodyA = anchor;
    plain.bodyB = loose;
    plain.target = b2Vec2(10, 0);
    plain.maxForce = 1000 * loose->GetMass();
    C::CreateJoint(&world, plain);
    // Both bodies are lifted 1 above their targets, so only a pin with stiffness brings its body
    // back.
    C::SetTransform(body, b2Vec2(0, 1), 0);
    C::SetTransform(loose, b2Vec2(10, 1), 0);
    StepWorld(world, 120);
    // The sag is 50 / 31.4^2, about 0.05 below the target. The force limit of 1000 times the mass
    // is far above the weight and does not cap the pull.
    EXPECT_NEAR(body->GetPosition().y, -50 / (omega * omega), 0.02f);
    EXPECT_NEAR(loose->GetPosition().y, 1, 0.05f);

    C::SetMouseHz(pin, 50);
    // Ten times the frequency is a hundred times the stiffness, while the damping ratio must
    // survive the change.
    EXPECT_NEAR(pin->GetStiffness(), 100 * m * omega * omega, 0.1f * m * omega * omega);
    EXPECT_FLOAT_EQ(C::GetSpringDampingRatio(pin), 0.7f);
}

TEST(B2CompatMouse, AngularDampingIsPerStepAtAnyTimeStep) {
    // The second step is a fortieth of a frame. Each step keeps 98% of the spin, so 10 becomes 9.8
    // in both cases; damping scaled by time would leave about 9.995 in the short one.
    for (float dt : {1.0f / 60, 0.025f / 60}) {
        b2World world(b2Vec2(0, 0));
        b2BodyDef def;
        b2Body* anchor = C::CreateBody(&world, def);
        b2Body* body = U::CreateCircleBody(&world, 0.9f, b2Vec2(0, 0), 0, 0);
        C::MakeMousePin(&world, anchor, body, b2Vec2(0, 0), 1000 * body->GetMass());
        body->SetAngularVelocity(10);
        world.Step(dt, 8, 3);
        EXPECT_NEAR(body->GetAngularVelocity(), 9.8f, 1e-3) << "dt " << dt;
    }
}

TEST(B2CompatEdge, TwoSidedEdgeHoldsFromEitherSide) {
    b2EdgeShape edge;
    ASSERT_TRUE(C::MakeTwoSidedEdge(b2Vec2(-5, 0), b2Vec2(5, 0), edge));
    // A one-sided edge in 2.4 lets bodies through from one side, so the flag has to be off for the
    // lower circle to be stopped.
    EXPECT_FALSE(edge.m_oneSided);
    b2World world(b2Vec2(0, -50));
    b2BodyDef def;
    b2Body* ground = C::CreateBody(&world, def);
    C::CreateFixture(ground, &edge, 0);
    b2Body* above = U::CreateCircleBody(&world, 0.5f, b2Vec2(-2, 1), 0, 0);
    b2Body* below = U::CreateCircleBody(&world, 0.5f, b2Vec2(2, -2), 0, 0);
    below->SetLinearVelocity(b2Vec2(0, 25));
    // In these 20 steps the lower circle would rise to about y = 3.5 if nothing held it, so ending
    // below 0 proves that the edge stopped it from underneath.
    StepWorld(world, 20);
    EXPECT_NEAR(above->GetPosition().y, 0.5f, 0.05f);
    EXPECT_LT(below->GetPosition().y, 0);
}

TEST(B2CompatUserData, PointerRoundTrip) {
    b2World world(b2Vec2(0, 0));
    StructUserData data;
    data.SetUserData(USER_DATA_RDBONE, &world, 0);
    b2BodyDef def;
    C::SetUserData(def, &data);
    b2Body* fromDef = C::CreateBody(&world, def);
    // The body hands back the very pointer it was given, not a copy, so the data must outlive its
    // use through the body.
    EXPECT_EQ(C::GetStructUserData(fromDef), &data);
    b2Body* plain = C::CreateBody(&world, b2BodyDef());
    EXPECT_EQ(C::GetStructUserData(plain), nullptr);  // ignored by every reader
    C::SetUserData(plain, &data);
    EXPECT_EQ(C::GetStructUserData(plain)->object, &world);
    C::SetUserData(plain, nullptr);
    EXPECT_EQ(C::GetStructUserData(plain), nullptr);
    EXPECT_EQ(C::GetStructUserData(nullptr), nullptr);
}

TEST(B2CompatPolygon, MatchesBoxTwoDForAGoodPolygon) {
    const b2Vec2 points[] = {b2Vec2(0, 0), b2Vec2(3, -1), b2Vec2(4, 2), b2Vec2(1, 3), b2Vec2(-1, 1.5f)};
    b2PolygonShape ours, theirs;
    ASSERT_TRUE(C::SafePolygon(points, 5, ours));
    theirs.Set(points, 5);
    ASSERT_EQ(ours.m_count, theirs.m_count);
    for (int i = 0; i < ours.m_count; ++i) {
        // Compared exactly and index by index, so the starting vertex and the winding must agree
        // as well as the outline.
        EXPECT_EQ(ours.m_vertices[i], theirs.m_vertices[i]);
        EXPECT_EQ(ours.m_normals[i], theirs.m_normals[i]);
    }
    EXPECT_EQ(ours.m_centroid, theirs.m_centroid);
    EXPECT_EQ(ours.m_radius, theirs.m_radius);
}

TEST(B2CompatPolygon, WeldsAndTruncatesAsTheOldVersion) {
    // Points 0.04 apart are one point (2.4 would keep both).
    const b2Vec2 near[] = {b2Vec2(0, 0), b2Vec2(2, 0), b2Vec2(2, 2), b2Vec2(0, 2), b2Vec2(0.04f, 2)};
    b2PolygonShape shape;
    ASSERT_TRUE(C::SafePolygon(near, 5, shape));
    // The fifth point lies 0.04 from (0, 2) and merges into it, leaving the square's four corners.
    EXPECT_EQ(shape.m_count, 4);
    // Only the first 8 points count: the far ninth point is left out.
    std::vector<b2Vec2> ten;
    ten.reserve(10);
    for (int i = 0; i < 8; ++i) ten.push_back(b2Vec2(std::cos(i * PI / 4), std::sin(i * PI / 4)));
    ten.push_back(b2Vec2(50, 50));
    ten.push_back(b2Vec2(-50, 50));
    ASSERT_TRUE(C::SafePolygon(ten, shape));
    EXPECT_EQ(shape.m_count, 8);
    // The first eight points lie on the unit circle. Had one of the far points been used, its
    // length would be about 70.
    for (int i = 0; i < shape.m_count; ++i) EXPECT_LE(shape.m_vertices[i].Length(), 1.0001f);
}

TEST(B2CompatBody, EnableIsTheOldActiveFlag) {
    PhysicWorld world;
    EdgeLayer(world, GEOMETRY_SOLID_EDGES, {b2Vec2(-5, 0), b2Vec2(5, 0)});
    b2Body* box = U::CreateRectBody(world.world, 0.5f, 0.5f, b2Vec2(0, 0.5f), 0, 0);
    StepFrames(world, 3);
    ASSERT_NE(box->GetContactList(), nullptr);
    ASSERT_TRUE(C::SetEnabled(box, false));
    EXPECT_FALSE(C::IsEnabled(box));
    // The contact goes at once, with no step in between.
    EXPECT_EQ(box->GetContactList(), nullptr);
    b2Vec2 at = box->GetPosition();
    StepFrames(world, 30);
    EXPECT_EQ(box->GetPosition(), at);
    C::SetEnabled(box, true);
    // Box2D finds new contacts while stepping, so touching can be checked only after the world has
    // run again.
    StepFrames(world, 2);
    ASSERT_NE(box->GetContactList(), nullptr);
    EXPECT_TRUE(box->GetContactList()->contact->IsTouching());
}

TEST(B2CompatJoint, PrismaticWithUnboundedUpperLimitStaysStable) {
    PhysicWorld world;
    b2Body* a = U::CreateCircleBody(world.world, 0.9f, b2Vec2(0, 0), 0, 0);
    b2Body* b = U::CreateCircleBody(world.world, 0.9f, b2Vec2(1.5f, 0.5f), 0, 0);
    b2PrismaticJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    def.localAxisA = b2Vec2(1, 0);
    def.enableLimit = true;
    def.lowerTranslation = 0.1f;
    // The limit is enabled for its lower end alone; FLT_MAX leaves the upper end open. Arithmetic
    // on such a value can overflow, which is why the position is checked for being finite.
    def.upperTranslation = FLT_MAX;
    auto* slide = static_cast<b2PrismaticJoint*>(C::CreateJoint(world.world, def));
    ASSERT_NE(slide, nullptr);
    // The push drives b toward a, into the lower limit of 0.1. Joined bodies do not collide by
    // default, so the limit and not the circles has to stop it. The last check allows 0.01 of
    // give.
    b->ApplyLinearImpulseToCenter(b2Vec2(-200, 0), true);
    StepFrames(world, 120);
    EXPECT_TRUE(C::IsFinite(b->GetPosition()));
    EXPECT_GT(slide->GetJointTranslation(), 0.09f);
}

}  // namespace
