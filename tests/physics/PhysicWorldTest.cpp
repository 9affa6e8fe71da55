/*
 * Runs small physics worlds without a display and checks what PhysicWorld adds to Box2D: collision
 * group numbers, the length of a step, one-way edges, observers of contacts and destruction, and
 * the upkeep of breakable and sliding joints. Most tests build a world, place bodies by hand, step
 * it and read positions, groups or lists back. Distances and speeds are picked so that the result
 * follows from gravity of -50 and the sizes of the shapes. Where a solver could blur a result,
 * bodies are made static or a check is called directly without a step.
 */
#include <memory>

#include <gtest/gtest.h>

#include "physics/core/B2Compat.h"
#include "physics/core/CorePhysicUtility.h"
#include "physics/core/Geometry.h"
#include "physics/core/PhysicConstants.h"
#include "physics/core/PhysicWorld.h"
#include "tests/support/FrameFactorScope.h"
#include "tests/support/WorldSteps.h"

namespace {

using U = CorePhysicUtility;

// Shapes that share a negative group never collide in Box2D, so each separate thing needs its own
// number. The first call gives -2 and the nine calls of the loop go on to -11.
TEST(PhysicWorld, FreshGroupsCountDownPerWorld) {
    PhysicWorld first;
    EXPECT_EQ(first.GetNextGroupFilter(), -2);
    int g = 0;
    for (int i = 2; i <= 10; ++i) g = first.GetNextGroupFilter();
    EXPECT_EQ(g, -11);
    PhysicWorld second;
    EXPECT_EQ(second.GetNextGroupFilter(), -2);  // each world counts on its own
    // Initialising again restarts the count, so numbers handed out before it can be given out a
    // second time.
    first.InitPhysicWorld(b2Vec2(0, -50));
    EXPECT_EQ(first.GetNextGroupFilter(), -2);
}

// Box2D stores a group as a signed 16-bit number. Counting from -2, call 32767 gives -2 - 32766 =
// -32768, the lowest value that fits. One further step down would wrap to a positive group, whose
// members always collide.
TEST(PhysicWorld, GroupsStayNegativeInSixteenBits) {
    PhysicWorld world;
    int lowest = 0;
    for (int i = 0; i < 32767; ++i) {
        int g = world.GetNextGroupFilter();
        ASSERT_LT(g, -1);
        lowest = std::min(lowest, g);
    }
    EXPECT_EQ(lowest, -32768);
    EXPECT_EQ(world.GetNextGroupFilter(), -2);  // starts again instead of turning positive
}

TEST(PhysicWorld, AnchorBodyIsAStaticBoxThatTouchesNothing) {
    PhysicWorld world;
    b2Body* anchor = world.anchorBody;
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->GetType(), b2_staticBody);
    EXPECT_EQ(anchor->GetPosition(), b2Vec2(0, -75));
    b2Fixture* f = anchor->GetFixtureList();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GetFilterData().categoryBits, 0x0001);
    EXPECT_EQ(f->GetFilterData().maskBits, COLLIDE_NOTHING);
    EXPECT_EQ(f->GetFilterData().groupIndex, 0);
    b2AABB box;
    ASSERT_TRUE(B2Compat::GetFixtureAABB(f, 0, box));
    // Box2D grows a polygon's bounding box by its skin radius on both sides, so a box 1 wide
    // measures 1 plus two radii.
    EXPECT_NEAR(box.upperBound.x - box.lowerBound.x, 1.0f + 2 * b2_polygonRadius, 1e-5);
    EXPECT_EQ(world.world->GetGravity(), b2Vec2(0, -50));
}

struct StepCase {
    float speed, factor;
};

TEST(PhysicWorld, TimeStepIsFrameFactorTimesWorldSpeedOverSixty) {
    // Both cases multiply to one half, giving 0.5 / 60 = 1/120 second, but each halves a different
    // input, so ignoring either one fails a case. At speed 12 the ball then travels 12 / 120 = 0.1
    // in one update.
    for (StepCase c : {StepCase{0.5f, 1.0f}, StepCase{1.0f, 0.5f}}) {
        FrameFactorScope scope(c.factor);
        PhysicWorld world;
        world.SetWorldSpeed(c.speed);
        EXPECT_FLOAT_EQ(world.GetFrameTimeStep(), 1.0f / 120.0f);
        b2Body* ball = U::CreateCircleBody(world.world, 0.5f, b2Vec2(0, 0), 0, 0);
        ball->SetGravityScale(0);
        ball->SetLinearVelocity(b2Vec2(12, 0));
        world.Update();
        EXPECT_NEAR(ball->GetPosition().x, 0.1f, 1e-5) << "speed " << c.speed << " factor " << c.factor;
    }
}

TEST(PhysicWorld, DisabledWorldMovesNothingAndBreaksNothing) {
    PhysicWorld world;
    b2Body* ball = U::CreateCircleBody(world.world, 0.5f, b2Vec2(3, 4), 0, 0);
    b2Body* a = U::CreateRectBody(world.world, 0.5f, 0.5f, b2Vec2(0, 0), 0, 0);
    b2Body* b = U::CreateRectBody(world.world, 0.5f, 0.5f, b2Vec2(5, 0), 0, 0);
    // Static bodies cannot be drawn together by the solver, so the anchors stay 5 apart and the
    // joint is due to break at the first check that runs.
    B2Compat::SetType(a, b2_staticBody);
    B2Compat::SetType(b, b2_staticBody);
    b2RevoluteJointDef def;
    def.bodyA = a;
    def.bodyB = b;  // anchors at both centres: 5 apart
    world.AddBreakableJoint(B2Compat::CreateJoint(world.world, def));

    world.SetEnable(false);
    StepFrames(world, 60);
    EXPECT_EQ(ball->GetPosition(), b2Vec2(3, 4));
    // The overstretched joint is still listed after 60 updates, so disabling the world stops the
    // joint check as well as the stepping.
    EXPECT_EQ(world.breakableJoints.size(), 1u);
    b2Body* late = U::CreateCircleBody(world.world, 0.5f, b2Vec2(9, 9), 0, 0);  // bodies may still be made
    ASSERT_NE(late, nullptr);

    world.SetEnable(true);
    world.Update();
    EXPECT_LT(ball->GetPosition().y, 4);
    EXPECT_TRUE(world.breakableJoints.empty());
    // The joint is gone from Box2D too, not just from the list of breakable ones.
    EXPECT_EQ(a->GetJointList(), nullptr);
}

// A box and a ball against a one-way platform, as a player sees them.
class OneWay : public ::testing::Test {
protected:
    PhysicWorld world;
    b2Body* Platform(bool leftToRight) {
        std::vector<b2Vec2> v{b2Vec2(-10, 0), b2Vec2(10, 0)};
        // The order of the two points decides which side is solid, so swapping them turns the
        // platform upside down.
        if (!leftToRight) std::swap(v[0], v[1]);
        return EdgeLayer(world, GEOMETRY_ONE_WAY_EDGES, v);
    }
};

TEST_F(OneWay, BoxRestsOnLeftToRightEdge) {
    Platform(true);
    b2Body* box = U::CreateRectBody(world.world, 0.5f, 0.5f, b2Vec2(0, 1), 0, 0);
    StepFrames(world, 120);
    // The box has a half height of 0.5, so resting on the edge at y = 0 puts its centre at 0.5.
    EXPECT_NEAR(box->GetPosition().y, 0.5f, 0.05f);
}

TEST_F(OneWay, BoxFallsThroughRightToLeftEdge) {
    Platform(false);
    b2Body* box = U::CreateRectBody(world.world, 0.5f, 0.5f, b2Vec2(0, 1), 0, 0);
    StepFrames(world, 120);
    EXPECT_LT(box->GetPosition().y, -10);
}

TEST_F(OneWay, BallThrownUpPassesAndLands) {
    Platform(true);
    b2Body* ball = U::CreateCircleBody(world.world, 0.5f, b2Vec2(0, -3), 0, 0);
    // A speed of 30 against gravity of 50 carries the ball 30 * 30 / (2 * 50) = 9 units up, from
    // -3 to about 6. It is back on the platform after a little over one second, so 150 steps leave
    // it time to settle.
    ball->SetLinearVelocity(b2Vec2(0, 30));
    float highest = -100;
    for (int i = 0; i < 150; ++i) {
        world.Update();
        highest = std::max(highest, ball->GetPosition().y);
    }
    EXPECT_GT(highest, 5);                            // rose through the platform
    EXPECT_NEAR(ball->GetPosition().y, 0.5f, 0.05f);  // and came to rest on it
}

// The counterpart of the ball thrown through the one-way platform: with the same start and speed,
// only the kind of edge differs.
TEST_F(OneWay, SolidEdgeStopsTheSameBall) {
    EdgeLayer(world, GEOMETRY_SOLID_EDGES, {b2Vec2(-10, 0), b2Vec2(10, 0)});
    b2Body* ball = U::CreateCircleBody(world.world, 0.5f, b2Vec2(0, -3), 0, 0);
    ball->SetLinearVelocity(b2Vec2(0, 30));
    float highest = -100;
    for (int i = 0; i < 60; ++i) {
        world.Update();
        highest = std::max(highest, ball->GetPosition().y);
    }
    EXPECT_LT(highest, 0);
}

// Gives the same answer to every contact and records how it was asked. True lets the world apply
// its one-way rule, while false leaves the contact as Box2D made it.
struct Answering final : PhysicEventDelegate {
    explicit Answering(bool reply) : answer(reply) {}
    bool PreSolveContact(b2Body* own, b2Body* other, b2Contact*) override {
        ++calls;
        lastOwn = own;
        lastOther = other;
        return answer;
    }
    void BodyDestruction(b2Body* body) override {
        ++destructions;
        destroyed = body;
    }
    bool answer;
    int calls = 0, destructions = 0;
    b2Body *lastOwn = nullptr, *lastOther = nullptr, *destroyed = nullptr;
};

TEST_F(OneWay, ObserverAnsweringFalseSkipsTheRuleEvenIfAnotherSaysTrue) {
    b2Body* platform = Platform(false);  // would let the box fall through
    b2Body* box = U::CreateRectBody(world.world, 0.5f, 0.5f, b2Vec2(0, 1), 0, 0);
    Answering handled(false), agreeing(true);
    world.RegisterContactListener(box, &handled);
    world.RegisterContactListener(platform, &agreeing);
    StepFrames(world, 120);
    EXPECT_NEAR(box->GetPosition().y, 0.5f, 0.05f);  // the plain two-sided edge holds it
    EXPECT_GT(handled.calls, 0);
    // Equal counts show that a false answer does not cut the round short, even though it has
    // already settled the outcome.
    EXPECT_EQ(handled.calls, agreeing.calls);  // every matching observer is asked
    // Each observer receives the body it was registered for as the first argument, whichever of
    // the two shapes Box2D lists first in the contact.
    EXPECT_EQ(handled.lastOwn, box);
    EXPECT_EQ(handled.lastOther, platform);
    EXPECT_EQ(agreeing.lastOwn, platform);
    EXPECT_EQ(agreeing.lastOther, box);

    world.UnregisterContactListener(box, &handled);
    world.UnregisterContactListener(box, &handled);  // not registered any more: nothing
    box->SetAwake(true);                             // it had gone to sleep on the edge
    // The platform's observer is still registered and answers true, so the one-way rule applies
    // again and the box drops.
    StepFrames(world, 60);
    EXPECT_LT(box->GetPosition().y, -2);  // the rule is back
}

// Observers are kept by body: a contact asks the observers of its two bodies, however many
// others there are, in the order they registered across both bodies, and one unregistered
// by an earlier observer of the same contact is not asked.
TEST_F(OneWay, AContactAsksOnlyTheObserversOfItsBodiesInRegistrationOrder) {
    struct Logging final : PhysicEventDelegate {
        Logging(std::vector<int>* calls, int name) : log(calls), id(name) {}
        bool PreSolveContact(b2Body* own, b2Body*, b2Contact*) override {
            log->push_back(id);
            // Unregisters another observer while the world is still going through the observers of
            // this contact. It happens only once drop is set, and world and dropBody must be set
            // along with it.
            if (drop) world->UnregisterContactListener(dropBody, drop);
            return true;
        }
        std::vector<int>* log;
        int id;
        PhysicWorld* world = nullptr;
        b2Body* dropBody = nullptr;
        PhysicEventDelegate* drop = nullptr;
    };
    b2Body* floor = EdgeLayer(world, GEOMETRY_SOLID_EDGES, {b2Vec2(-10, 0), b2Vec2(10, 0)});
    // At 0.49 the box, with a half height of 0.5, already overlaps the floor slightly, so the very
    // first update has a contact to report.
    b2Body* box = U::CreateRectBody(world.world, 0.5f, 0.5f, b2Vec2(0, 0.49f), 0, 0);
    std::vector<int> log;
    std::vector<std::unique_ptr<Logging>> crowd;
    for (int i = 0; i < 200; ++i) {  // bodies that never touch the box
        b2Body* far = U::CreateCircleBody(world.world, 0.2f, b2Vec2(40.0f + i, 30), 0, 0);
        // Static bodies stay where they are put, from x = 40 to 239 and well beyond the end of the
        // floor at 10.
        B2Compat::SetType(far, b2_staticBody);
        crowd.push_back(std::make_unique<Logging>(&log, 100 + i));
        world.RegisterContactListener(far, crowd.back().get());
    }
    // Registration alternates between box and floor. Asking one body's observers and then the
    // other's would log 1, 3, 2, 4 or 2, 4, 1, 3 instead of 1, 2, 3, 4.
    Logging first(&log, 1), second(&log, 2), third(&log, 3), fourth(&log, 4);
    world.RegisterContactListener(box, &first);
    world.RegisterContactListener(floor, &second);
    world.RegisterContactListener(box, &third);
    world.RegisterContactListener(floor, &fourth);
    world.Update();
    ASSERT_GE(log.size(), 4u);
    // Only the first round is compared, since one update may ask about the contact more than once.
    EXPECT_EQ(std::vector<int>(log.begin(), log.begin() + 4), (std::vector<int>{1, 2, 3, 4}));
    for (int id : log) EXPECT_LT(id, 100);
    second.world = &world;
    second.dropBody = box;
    second.drop = &third;
    log.clear();
    world.Update();
    ASSERT_GE(log.size(), 3u);
    // The third observer was still registered when the round began and was dropped by the second
    // before its turn. The fourth is still reached, so the removal must not upset the walk through
    // the rest.
    EXPECT_EQ(std::vector<int>(log.begin(), log.begin() + 3), (std::vector<int>{1, 2, 4}));
}

TEST(PhysicWorldObservers, DestructionIsHeardOncePerObserver) {
    PhysicWorld world;
    b2Body* body = U::CreateRectBody(world.world, 0.5f, 0.5f, b2Vec2(0, 0), 0, 0);
    b2CircleShape extra;
    extra.m_radius = 0.3f;
    B2Compat::CreateFixture(body, &extra, 1);
    B2Compat::CreateFixture(body, &extra, 1);
    // The box's own fixture and two circles make three. Box2D announces destruction fixture by
    // fixture, so passing that on directly would tell each observer three times.
    ASSERT_EQ(FixtureCount(body), 3);
    Answering first(true), second(true), bystander(true);
    world.RegisterDestructionListener(body, &first);
    world.RegisterDestructionListener(body, &second);
    b2Body* other = U::CreateRectBody(world.world, 0.5f, 0.5f, b2Vec2(9, 0), 0, 0);
    world.RegisterDestructionListener(other, &bystander);

    ASSERT_TRUE(B2Compat::DestroyBody(body));
    EXPECT_EQ(first.destructions, 1);
    EXPECT_EQ(second.destructions, 1);
    EXPECT_EQ(first.destroyed, body);
    EXPECT_EQ(bystander.destructions, 0);
}

TEST(PhysicWorldObservers, EntriesOfADestroyedBodyAreForgotten) {
    // The observer dies with its body; a stale entry would call into freed memory
    // (AddressSanitizer reports it) when a new body takes the same address.
    PhysicWorld world;
    EdgeLayer(world, GEOMETRY_SOLID_EDGES, {b2Vec2(-10, 0), b2Vec2(10, 0)});
    b2Body* body = U::CreateRectBody(world.world, 0.5f, 0.5f, b2Vec2(0, 0.5f), 0, 0);
    auto* observer = new Answering(true);
    world.RegisterContactListener(body, observer);
    world.RegisterDestructionListener(body, observer);
    StepFrames(world, 5);
    EXPECT_GT(observer->calls, 0);
    // Destroying the body calls the observer, so the observer may be deleted only afterwards.
    B2Compat::DestroyBody(body);
    EXPECT_EQ(observer->destructions, 1);
    delete observer;
    b2Body* successor = U::CreateRectBody(world.world, 0.5f, 0.5f, b2Vec2(0, 0.5f), 0, 0);
    StepFrames(world, 5);
    // Without a contact the world would have had no reason to look up observers for the new body,
    // and the test would prove nothing.
    EXPECT_TRUE(successor->GetContactList() != nullptr);
}

// Two static boxes joined by a revolute joint at their centres: the anchors stay exactly
// as far apart as the boxes.
b2Joint* JoinStatic(PhysicWorld& world, float distance, b2Body** a, b2Body** b) {
    *a = U::CreateRectBody(world.world, 0.2f, 0.2f, b2Vec2(0, 0), 0, 0);
    *b = U::CreateRectBody(world.world, 0.2f, 0.2f, b2Vec2(distance, 0), 0, 0);
    // Static bodies keep the chosen gap exactly, which lets a test place a joint right at the
    // breaking distance.
    B2Compat::SetType(*a, b2_staticBody);
    B2Compat::SetType(*b, b2_staticBody);
    b2RevoluteJointDef def;
    def.bodyA = *a;
    def.bodyB = *b;
    b2Joint* j = B2Compat::CreateJoint(world.world, def);
    world.AddBreakableJoint(j);
    // The world owns the joint. Once it breaks, the returned pointer is good only for comparing
    // addresses.
    return j;
}

// A gap of exactly 0.5 holds and 0.51 breaks, so the limit itself still counts as joined.
TEST(PhysicWorldJoints, BreakableJointBreaksBeyondHalfAUnit) {
    PhysicWorld world;
    b2Body *a, *b, *c, *d;
    JoinStatic(world, 0.5f, &a, &b);
    b2Joint* far = JoinStatic(world, 0.51f, &c, &d);
    // C hangs on the anchor body and E on C: the re-grouping never crosses the anchor and
    // carries over to what is still joined.
    b2Body* e = U::CreateRectBody(world.world, 0.2f, 0.2f, b2Vec2(0, 3), 0, 0);
    b2RevoluteJointDef hang;
    hang.bodyA = c;
    hang.bodyB = e;
    // This joint is not registered as breakable, so it stays whatever its length and keeps E on
    // C's side of the break.
    B2Compat::CreateJoint(world.world, hang);
    b2RevoluteJointDef pin;
    pin.bodyA = world.anchorBody;
    pin.bodyB = c;
    B2Compat::CreateJoint(world.world, pin);

    world.Update();
    ASSERT_EQ(world.breakableJoints.size(), 1u);
    EXPECT_NE(world.breakableJoints[0], far);
    int groupC = c->GetFixtureList()->GetFilterData().groupIndex;
    int groupD = d->GetFixtureList()->GetFilterData().groupIndex;
    // Each side of the broken joint takes a fresh number, body A's side first. E gets C's number
    // because the walk follows the joints that remain.
    EXPECT_EQ(groupC, -2);
    EXPECT_EQ(groupD, -3);
    EXPECT_EQ(e->GetFixtureList()->GetFilterData().groupIndex, groupC);
    // If the walk crossed the anchor, everything pinned to it would fall into one group and stop
    // colliding with each other.
    EXPECT_EQ(world.anchorBody->GetFixtureList()->GetFilterData().groupIndex, 0);
    EXPECT_EQ(a->GetFixtureList()->GetFilterData().groupIndex, 0);  // the unbroken pair keeps its group
    // Only the group changes, so the broken pieces keep the collision category they had.
    EXPECT_EQ(c->GetFixtureList()->GetFilterData().categoryBits, 0x0001);
}

TEST(PhysicWorldJoints, ChainPulledApartBreaksIntoFreshGroups) {
    PhysicWorld world;
    std::vector<b2Body*> links;
    std::vector<b2Joint*> joints;
    U::CreateChainBody(world.world, b2Vec2(0, 0), {b2Vec2(0, 0), b2Vec2(6, 0)}, links, joints, 0.4f, 1, 0.1f,
                       world.GetNextGroupFilter());
    ASSERT_EQ(links.size(), 6u);
    for (b2Joint* j : joints) world.AddBreakableJoint(j);
    b2RevoluteJointDef pin;
    pin.Initialize(world.anchorBody, links.front(), links.front()->GetPosition());
    // The pin holds the first link and is not registered, so the pull has to be taken up by the
    // joints of the chain.
    B2Compat::CreateJoint(world.world, pin);
    links.back()->SetLinearVelocity(b2Vec2(2000, 0));  // a violent pull on the free end
    StepFrames(world, 3);
    // Which joint gives way is left to the solver. Any break in the chain separates its two ends,
    // so comparing the groups of the first and last link works wherever it happens.
    EXPECT_LT(world.breakableJoints.size(), joints.size());
    EXPECT_NE(links.front()->GetFixtureList()->GetFilterData().groupIndex,
              links.back()->GetFixtureList()->GetFilterData().groupIndex);
}

TEST(PhysicWorldJoints, JointsDestroyedWithTheirBodiesLeaveTheLists) {
    PhysicWorld world;
    b2Body *a, *b;
    JoinStatic(world, 0.2f, &a, &b);
    b2Body* slider = U::CreateRectBody(world.world, 0.5f, 0.5f, b2Vec2(0, 5), 0, 0);
    b2PrismaticJointDef def;
    def.Initialize(world.anchorBody, slider, slider->GetPosition(), b2Vec2(1, 0));
    world.AddPrismaticJoint(static_cast<b2PrismaticJoint*>(B2Compat::CreateJoint(world.world, def)));
    b2Body* keeper = U::CreateRectBody(world.world, 0.5f, 0.5f, b2Vec2(0, 9), 0, 0);
    b2PrismaticJointDef kept;
    kept.Initialize(world.anchorBody, keeper, keeper->GetPosition(), b2Vec2(0, 1));
    world.AddPrismaticJoint(static_cast<b2PrismaticJoint*>(B2Compat::CreateJoint(world.world, kept)));
    ASSERT_EQ(world.prismaticJoints.size(), 2u);

    // Box2D destroys the joints of a body along with it, without any call to the world's own
    // DestroyJoint. The lists must still lose those entries, or the next check would read freed
    // joints.
    B2Compat::DestroyBody(b);
    B2Compat::DestroyBody(slider);
    EXPECT_TRUE(world.breakableJoints.empty());
    ASSERT_EQ(world.prismaticJoints.size(), 1u);
    ASSERT_EQ(world.prismaticLastPositions.size(), 1u);
    EXPECT_EQ(world.prismaticJoints[0]->GetBodyB(), keeper);
    // The two prismatic lists run side by side by index. Removing the slider at index 0 must take
    // its position too, or the keeper would be measured against (0, 5) instead of (0, 9).
    EXPECT_EQ(world.prismaticLastPositions[0], b2Vec2(0, 9));
    StepFrames(world, 10);  // no check touches a freed joint

    // Box2D sends no destruction notice for a joint destroyed by an explicit call, so this
    // function has to clear both lists itself.
    EXPECT_TRUE(world.DestroyJoint(world.prismaticJoints[0]));
    EXPECT_TRUE(world.prismaticJoints.empty());
    EXPECT_TRUE(world.prismaticLastPositions.empty());
}

// A horizontal slider on the anchor body driven at speed 3, as the map's moving platforms.
b2PrismaticJoint* MotorSlider(PhysicWorld& world, b2Body* body) {
    b2PrismaticJointDef def;
    def.Initialize(world.anchorBody, body, body->GetPosition(), b2Vec2(1, 0));
    def.enableMotor = true;
    def.motorSpeed = 3;
    def.maxMotorForce = 20000;
    auto* joint = static_cast<b2PrismaticJoint*>(B2Compat::CreateJoint(world.world, def));
    // Adding the joint also stores the body's present position as the starting point for the
    // turning check, so the body must be in place by now.
    world.AddPrismaticJoint(joint);
    return joint;
}

TEST(PhysicWorldJoints, PrismaticMotorTurnsWhenPushedBack) {
    PhysicWorld world;
    b2Body* body = U::CreateRectBody(world.world, 1, 0.5f, b2Vec2(0, 0), 0, 0);
    b2PrismaticJoint* joint = MotorSlider(world, body);

    // The check is called directly, with no step in between, so the motor moves nothing and the
    // test alone decides how far the body went.
    world.CheckPrismaticJoint();  // stood still: keeps its speed
    EXPECT_FLOAT_EQ(joint->GetMotorSpeed(), 3);
    B2Compat::SetTransform(body, b2Vec2(-0.2f, 0), 0);  // pushed against the motor
    world.CheckPrismaticJoint();
    // The body moved by -0.2 while the motor drove towards positive x. Opposite signs reverse the
    // speed and keep its size.
    EXPECT_FLOAT_EQ(joint->GetMotorSpeed(), -3);
    // The new position is stored, so the next check measures from here and not from where the body
    // started.
    EXPECT_EQ(world.prismaticLastPositions[0], b2Vec2(-0.2f, 0));
}

TEST(PhysicWorldJoints, PlatformDrivesBackAndForthBetweenWalls) {
    PhysicWorld world;
    Geometry left, right;
    left.type = right.type = GEOMETRY_BOX;
    // Width is the full size here, while CreateRectBody takes half sizes, so the walls' inner
    // faces lie at -5.5 and 5.5.
    left.width = right.width = 1;
    left.height = right.height = 10;
    left.center = b2Vec2(-6, 0);
    right.center = b2Vec2(6, 0);
    U::CreateLayerBone(world.world, {left, right});
    b2Body* platform = U::CreateRectBody(world.world, 1, 0.5f, b2Vec2(0, 0), 0, 0);
    b2PrismaticJoint* joint = MotorSlider(world, platform);

    int turns = 0;
    float lowest = 0, highest = 0;
    float speed = joint->GetMotorSpeed();
    // At speed 3 the platform needs about 90 updates to cover 4.5 units to the first wall and
    // about 180 for each crossing of 9. The turns come near updates 90, 270 and 450, which is why
    // three are expected in 600.
    for (int i = 0; i < 600; ++i) {
        world.Update();
        if (joint->GetMotorSpeed() != speed) ++turns;
        speed = joint->GetMotorSpeed();
        lowest = std::min(lowest, platform->GetPosition().x);
        highest = std::max(highest, platform->GetPosition().x);
    }
    EXPECT_GE(turns, 3);
    // The centre can get to 5.5 - 1 = 4.5 at most, and the limit of 4.3 leaves some room for the
    // contact.
    EXPECT_GT(highest, 4.3f);  // reached the right wall (inner face at 5.5, half width 1)
    EXPECT_LT(lowest, -4.3f);  // and the left one
}

}  // namespace
