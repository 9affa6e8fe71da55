// Standing, walking, jumping, dropping through platforms, lying and the platform rule,
// watched in headless worlds as a player would watch them.
#include <gtest/gtest.h>

#include <cmath>

#include "physics/core/B2Compat.h"
#include "physics/core/Geometry.h"
#include "physics/core/PhysicConstants.h"
#include "physics/core/PhysicWorld.h"
#include "physics/core/RayCastLimitCallback.h"
#include "physics/ragdoll/RDBone.h"
#include "tests/support/FightStage.h"
#include "tests/support/WorldSteps.h"

namespace {

constexpr float kStandingHip = 5.0f;  // hip height of a settled fighter of scale 2 on flat ground

// The full bound reaches 0.9 past the body centres at scale 2, so for a fighter resting on a floor
// at height 0 this comes out near 0, not at the height of the foot's centre.
float Lowest(RDBone* bone) {
    b2Vec2 lower, upper;
    bone->GetFullBound(lower, upper);
    return lower.y;
}

// Gives each test a scale 2 fighter that has had 60 ticks to settle on flat ground. The generator
// is seeded before the fighter is made, so that its random draws repeat from run to run. The floor
// and bone pointers refer to things made through the arena, and nothing here deletes them.
class Standing : public ::testing::Test {
protected:
    void SetUp() override {
        srand48(11);
        floor = arena.Floor();
        bone = arena.AddBone(0);
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // the bone without checking it again.
        ASSERT_NE(bone, nullptr);
        arena.Tick(60);
    }
    FightStage arena{BodiesOnly{}};
    b2Body* floor = nullptr;
    RDBone* bone = nullptr;
};

TEST_F(Standing, StandsUprightForTenSeconds) {
    float worst = 0;
    for (int t = 0; t < 600; ++t) {
        arena.Tick();
        // The largest lean of the whole run is kept, because a sway that had righted itself by the
        // last tick would escape the final check. Swaying may reach 0.15, but at the end the torso
        // must be within 0.05.
        worst = std::fmax(worst, TorsoLean(bone));
        ASSERT_FALSE(bone->IsFlying()) << t;
    }
    EXPECT_LT(worst, 0.15f);
    EXPECT_LT(TorsoLean(bone), 0.05f);
    EXPECT_NEAR(bone->GetPosition().y, kStandingHip, 0.5f);
    EXPECT_LT(std::fabs(bone->GetPosition().x), 1.5f);
    EXPECT_TRUE(bone->leftFootPin && bone->rightFootPin && bone->feetLink);
    EXPECT_EQ(bone->leftGround->GetBody(), floor);
    EXPECT_EQ(bone->rightGround->GetBody(), floor);
    EXPECT_TRUE(bone->IsIdle());
    EXPECT_TRUE(bone->IsTouchingGround());
}

TEST_F(Standing, StrongHitFellsItAndItStandsUpAgain) {
    // The impulse does the throwing. BeAttacked then takes the 10 points of damage, which the
    // health of 990 at the end accounts for, and starts the hurt state.
    bone->ApplyLinearImpulse(b2Vec2(120, 60), bone->GetBodyPartPosition(BODY_CHEST));
    bone->BeAttacked(bone->GetBody(BODY_CHEST), 10, 60, b2Vec2(1, 0), HIT_STRONG, nullptr);
    EXPECT_TRUE(bone->IsHurting());
    float lowestHip = 1e9f;
    int lyingTicks = 0;
    for (int t = 0; t < 150; ++t) {
        arena.Tick();
        lowestHip = std::fmin(lowestHip, bone->GetPosition().y);
        // A hip below 2.0, against about 5 when standing, counts as lying. Needing more than 5
        // such ticks rules out a fighter that only dips and springs back.
        if (bone->GetPosition().y < 2.0f) ++lyingTicks;
    }
    EXPECT_LT(lowestHip, 2.0f);  // down on the floor
    EXPECT_GT(lyingTicks, 5);
    EXPECT_FALSE(bone->IsHurting());
    // The hurt state has to be over within the first 150 ticks; these further ticks are the time
    // allowed for getting up and settling.
    arena.Tick(240);
    EXPECT_LT(TorsoLean(bone), 0.15f);
    EXPECT_NEAR(bone->GetPosition().y, kStandingHip, 0.6f);
    EXPECT_TRUE(bone->leftFootPin && bone->rightFootPin);
    EXPECT_GT(bone->GetPosition().x, 3.0f);  // knocked the way it was hit
    EXPECT_EQ(bone->GetHealth(), 990);
}

// The sign of the walk, 1 for right and -1 for left. Distances are multiplied by it, so one set of
// limits serves both ways: going from 0 to -15 with -1 gives an advance of 15.
struct WalkCase {
    float direction;
};

class Walking : public Standing, public ::testing::WithParamInterface<WalkCase> {};

// The hip moves at a steady pace in the ordered direction; the fighter stays on its feet
// and stands upright again once it has arrived.
TEST_P(Walking, StepsAtASteadyPaceAndStopsOnArrival) {
    const float dir = GetParam().direction;
    const float x0 = bone->GetPosition().x;
    bone->Move(dir * 60);
    EXPECT_EQ(bone->moving, dir > 0 ? 2 : 1);
    float last = x0;
    int ticks = 0, headAbove = 0, stepsTaken = 0;
    bool stepping = false;
    // The limit of 600 ticks ends the loop for a walk that does not arrive, and the assertion
    // after the loop then reports it.
    while (bone->IsMoving() && ticks < 600) {
        arena.Tick();
        ++ticks;
        ASSERT_GT(bone->GetPosition().y, 0.45f * kStandingHip) << ticks;  // never down
        if (bone->GetBodyPartPosition(BODY_HEAD).y > bone->GetPosition().y) ++headAbove;
        // Counts only the tick on which a step joint appears. A joint that lasts ten ticks is one
        // step, and the next one counts once a tick without a joint has been seen in between.
        if (bone->stepJoint && !stepping) ++stepsTaken;
        stepping = bone->stepJoint != nullptr;
        // Progress is sampled over 30 ticks, which evens out the jerk of single steps. The limits
        // 6 and 30 stand for 0.2 and 1 unit a tick.
        if (ticks % 30 == 0) {
            const float advance = dir * (bone->GetPosition().x - last);
            EXPECT_GT(advance, 6.0f) << ticks;  // a steady pace, about half a unit a tick
            EXPECT_LT(advance, 30.0f) << ticks;
            last = bone->GetPosition().x;
        }
    }
    ASSERT_FALSE(bone->IsMoving());
    EXPECT_GT(dir * (bone->GetPosition().x - x0), 60.0f);
    EXPECT_LT(ticks, 200);
    EXPECT_GT(stepsTaken, 4);
    // The product is taken before the integer division, so little is lost to rounding: of 150
    // ticks the head must be above the hip in more than 120.
    EXPECT_GT(headAbove, ticks * 8 / 10);
    arena.Tick(180);
    EXPECT_LT(TorsoLean(bone), 0.3f);
    EXPECT_FALSE(bone->IsFlying());
}

INSTANTIATE_TEST_SUITE_P(BothWays, Walking, ::testing::Values(WalkCase{1}, WalkCase{-1}));

// The second Move comes while the first is still under way, so turning round needs no StopMoving
// in between. Stopping must also remove the step joint at once, without waiting for a tick.
TEST_F(Standing, MoveTurnsAndStops) {
    bone->Move(0);
    EXPECT_EQ(bone->moving, 2);  // zero walks to the right
    arena.Tick(5);
    bone->Move(-1);
    EXPECT_EQ(bone->moving, 1);
    bone->StopMoving();
    EXPECT_FALSE(bone->IsMoving());
    EXPECT_EQ(bone->stepJoint, nullptr);
    bone->SetHealth(0);
    bone->Move(10);
    EXPECT_FALSE(bone->IsMoving());  // the dead do not walk
}

TEST_F(Standing, JumpRisesAndLands) {
    const float y0 = bone->GetPosition().y;
    // The velocities are compared exactly and before any tick, so the jump has to replace what the
    // bodies had, not add to it. Bodies 0 to 10 get (20, 0), while 11 to 14 are left at rest.
    bone->Jump(JUMP_UP, b2Vec2(20, -30));  // a downward part is dropped
    for (int i = 0; i < 11; ++i) EXPECT_EQ(bone->bodies[i]->GetLinearVelocity(), b2Vec2(20, 0)) << i;
    for (int i = 11; i < 15; ++i) EXPECT_EQ(bone->bodies[i]->GetLinearVelocity(), b2Vec2(0, 0)) << i;
    EXPECT_TRUE(bone->IsFlying());
    // The first jump has to be over before the next, as a jump is refused in the air.
    arena.Tick(90);
    ASSERT_FALSE(bone->IsFlying());

    bone->Jump(JUMP_UP, b2Vec2(0, 60));
    arena.Tick(5);
    // No tick runs between this reading and the one after the second Jump, so gravity cannot alter
    // the value and exact equality is a fair check.
    const float rising = bone->GetBody(BODY_HIP)->GetLinearVelocity().y;
    bone->Jump(JUMP_UP, b2Vec2(0, 60));  // no second jump in the air
    EXPECT_EQ(bone->GetBody(BODY_HIP)->GetLinearVelocity().y, rising);
    float top = y0;
    // Starts at 5 for the ticks already run since take-off. The check for more than 20 therefore
    // needs at least 16 flying ticks in the loop.
    int flying = 5;
    for (int t = 0; t < 150; ++t) {
        arena.Tick();
        top = std::fmax(top, bone->GetPosition().y);
        if (bone->IsFlying()) ++flying;
    }
    EXPECT_GT(top, y0 + 10);
    EXPECT_GT(flying, 20);
    EXPECT_FALSE(bone->IsFlying());
    EXPECT_FALSE(bone->jumped);
    EXPECT_NEAR(bone->GetPosition().y, kStandingHip, 0.8f);
}

// Three grounds at height 12 are tried: a one-way platform that can be dropped through, a one-way
// platform that cannot, and a solid floor. Only the first may let the fighter down, so being
// one-way is not enough.
TEST(RDBoneMotion, JumpsDownThroughADropPlatformOnly) {
    struct Case {
        bool dropThrough;
        bool oneWay;
        bool falls;
    };
    for (Case c : {Case{true, true, true}, Case{false, true, false}, Case{false, false, false}}) {
        // Seeding inside the loop gives each case the same random sequence, which leaves the
        // ground as the difference between them.
        srand48(3);
        FightStage arena{BodiesOnly{}};
        b2Body* floor = arena.Floor(0);
        if (c.oneWay)
            arena.Platform(12, -20, 20, c.dropThrough);
        else
            arena.Floor(12, -20, 20);
        RDBone* bone = arena.AddBone(0, 12);
        arena.Tick(60);
        // Standing on the upper ground puts the hip near 12 + 5 = 17 and on the lower floor near
        // 5, so 14 tells the two apart with room for sway.
        ASSERT_GT(bone->GetPosition().y, 14) << c.dropThrough;
        ASSERT_FALSE(bone->IsFlying());
        EXPECT_EQ(bone->CanJumpDown(), c.dropThrough);
        bone->Jump(JUMP_DOWN, b2Vec2(0, -50));
        // Read before any tick: an accepted jump down counts as flying immediately, and a refused
        // one leaves the fighter standing.
        EXPECT_EQ(bone->IsFlying(), c.falls);
        arena.Tick(120);
        if (c.falls) {
            EXPECT_NEAR(bone->GetPosition().y, kStandingHip, 0.8f);  // on the floor below
            EXPECT_EQ(bone->leftGround->GetBody(), floor);
        } else {
            EXPECT_GT(bone->GetPosition().y, 14);
        }
        EXPECT_FALSE(bone->IsFlying());
    }
}

// The ground under one foot is unknown: there is nothing known to drop through.
TEST(RDBoneMotion, CannotJumpDownWithoutKnowingTheGroundUnderBothFeet) {
    FightStage arena{BodiesOnly{}};
    arena.Floor(0);
    arena.Platform(12, -20, 20, true);
    RDBone* bone = arena.AddBone(0, 12);
    arena.Tick(60);
    ASSERT_TRUE(bone->leftGround && bone->rightGround);
    // The listener is taken off first because the call needs the body that rightGround still leads
    // to. Clearing the pointer alone would leave the bone registered for ground it no longer
    // refers to.
    arena.physics.UnregisterDestructionListener(bone->rightGround->GetBody(), bone);
    bone->rightGround = nullptr;
    EXPECT_FALSE(bone->CanJumpDown());
    bone->Jump(JUMP_DOWN, b2Vec2(0, -50));
    arena.Tick(60);
    EXPECT_GT(bone->GetPosition().y, 14);
}

TEST(RDBoneMotion, JumpsUpThroughAOneWayPlatformAndLandsOnIt) {
    FightStage arena{BodiesOnly{}};
    arena.Floor(0);
    b2Body* platform = arena.Platform(14, -20, 20, false);
    RDBone* bone = arena.AddBone(0);
    arena.Tick(60);
    bone->Jump(JUMP_UP, b2Vec2(0, 70));
    arena.Tick(150);
    // The hip of a fighter standing on the platform is near 14 + 5 = 19. One that was stopped from
    // below or fell back would end near 5.
    EXPECT_GT(bone->GetPosition().y, 14 + 3);
    ASSERT_FALSE(bone->IsFlying());
    EXPECT_EQ(bone->leftGround->GetBody(), platform);
    EXPECT_EQ(bone->rightGround->GetBody(), platform);
}

// The platform ends at x = 6 and the walk starts at -10, so the order to move 40 carries the
// fighter past the edge. A hip near 17 would mean it is still up there, whereas below 8 it has
// come down, whatever its pose.
TEST(RDBoneMotion, WalksOffTheEndOfAPlatformAndFallsToTheFloor) {
    srand48(5);
    FightStage arena{BodiesOnly{}};
    arena.Floor(0);
    arena.Platform(12, -30, 6, false);
    RDBone* bone = arena.AddBone(-10, 12);
    arena.Tick(60);
    bone->Move(40);
    arena.Tick(200);
    EXPECT_GT(bone->GetPosition().x, 6);
    EXPECT_LT(bone->GetPosition().y, 8);
}

TEST(RDBoneMotion, PassThroughFallsThroughEverything) {
    FightStage arena{BodiesOnly{}};
    arena.Floor(0);
    RDBone* bone = arena.AddBone(0);
    arena.Tick(30);
    // Set before the jump, which lifts the feet off the floor. A hip below -10 shows that the
    // floor at height 0 did not catch the fighter on its way back.
    bone->passThrough = true;
    bone->Jump(JUMP_UP, b2Vec2(0, 10));
    arena.Tick(60);
    EXPECT_LT(bone->GetPosition().y, -10);
}

TEST_F(Standing, ArmedAttackJumpIsReleasedWhenTheStrikeConnects) {
    bone->Jump(JUMP_UP, b2Vec2(0, 40));
    arena.Tick(10);
    bone->AttackJump(b2Vec2(30, 10), 50);
    EXPECT_FALSE(bone->IsAttackJump());  // armed only during an attack
    ASSERT_TRUE(bone->Attack(ATTACK_RIGHT_HAND, b2Vec2(20, 5), 1));
    // The same call that was ignored before the attack now arms the jump. Arming moves nothing;
    // DoAttackJump ends the attack and launches the body.
    bone->AttackJump(b2Vec2(30, 10), 50);
    EXPECT_TRUE(bone->IsAttackJump());
    bone->DoAttackJump();
    EXPECT_FALSE(bone->IsAttacking());
    b2Vec2 v = bone->GetBody(BODY_HIP)->GetLinearVelocity();
    // The vector (30, 10) is about 31.6 long, yet the speed must be 50: the vector gives the
    // direction and the second argument the speed.
    EXPECT_NEAR(v.Length(), 50, 1e-3);
    EXPECT_GT(v.x, 0);
}

// The foot is placed by hand and Update is called without stepping the world, so no force moves
// the foot between placing it and checking. Both sideways offsets are measured from the first
// position and do not add up. At scale 2 the ray is 1.3 long, so over a floor at height 0 a foot
// at 1.2 keeps its pin and one at 1.4 loses it.
TEST_F(Standing, PinTargetsFollowAFootDraggedFarAndTheRayLosesAFootInTheAir) {
    b2Body* foot = bone->GetBody(BODY_LEFT_FOOT);
    const b2Vec2 at = foot->GetPosition();
    const b2Vec2 target = bone->leftFootPin->GetTarget();
    B2Compat::SetTransform(foot, at + b2Vec2(0.2f, 0), foot->GetAngle());  // within the slack
    bone->Update();
    EXPECT_EQ(bone->leftFootPin->GetTarget(), target);
    B2Compat::SetTransform(foot, at + b2Vec2(0.6f, 0), foot->GetAngle());  // 0.3 x scale
    bone->Update();
    EXPECT_NEAR((bone->leftFootPin->GetTarget() - foot->GetPosition()).Length(), 0, 1e-5);
    // The ground ray reaches 0.65 x scale below the foot's centre.
    B2Compat::SetTransform(foot, b2Vec2(at.x, 1.2f), foot->GetAngle());
    bone->Update();
    EXPECT_NE(bone->leftFootPin, nullptr);
    B2Compat::SetTransform(foot, b2Vec2(at.x, 1.4f), foot->GetAngle());
    bone->Update();
    EXPECT_EQ(bone->leftFootPin, nullptr);
    // The link between the feet depends on both pins and must go with the first one lost.
    EXPECT_EQ(bone->feetLink, nullptr);
}

// A standing foot keeps its pin exactly while the ground ray (0.65 x scale down from its
// centre, solid fixtures of the map or held items only) crosses something: the same answer
// as the world's own ray cast, whether or not what the ray crosses touches the foot, and
// whatever else touches it.
TEST(RDBoneMotion, PinnedFootAnswersAsTheWorldsGroundRay) {
    enum Scene { kFloor, kWall, kFloorEnd, kSensor, kFighterBox, kPlatform };
    struct Case {
        const char* name;
        Scene scene;
        // The ray is 1.3 long at scale 2 and starts at the foot's centre, so the largest gap it
        // can bridge is 1.3 less the foot's radius. With a radius of 0.9 that is 0.4, which 0.38
        // and 0.45 enclose.
        float gap;  // between the foot's bottom and the top of what lies under it
        bool holds;
        // Box2D lists a contact as soon as the padded bounding boxes of two fixtures overlap,
        // touching or not. That is how a gap of 0.2 can be listed while one of 0.3 is not.
        bool contact;  // what lies there is in the foot's contact list
    } cases[] = {
        {"resting on the floor", kFloor, 0.0f, true, true},
        {"a gap no contact spans", kFloor, 0.3f, true, false},
        {"just within reach", kFloor, 0.38f, true, false},
        {"beyond reach", kFloor, 0.45f, false, false},
        {"a wall touching it, nothing below", kWall, 0, false, true},
        {"the floor ending beside the ray", kFloorEnd, 0, false, true},
        {"a sensor under it", kSensor, 0, false, true},
        {"another fighter's body under it", kFighterBox, 0, false, false},
        {"a drop-through platform", kPlatform, 0.2f, true, true},
    };
    for (const Case& c : cases) {
        // Without gravity the foot stays where it was made, which keeps the gaps exact. The world
        // is declared before the bone so that the bone is destroyed first, while its world still
        // exists.
        PhysicWorld world;
        world.InitPhysicWorld(b2Vec2(0, 0));
        RDBone bone;
        ASSERT_TRUE(bone.CreateRagdollBone(&world, b2Vec2(0, 0), 2, -2));
        bone.SetHealthMax(100);
        const b2Vec2 foot = bone.GetBodyPartPosition(BODY_LEFT_FOOT);
        const float r = bone.GetFixPointHalfSize();
        const float top = foot.y - r - c.gap;
        // SetAsBox takes half sizes, so the box is 2 wide and 1 high. Its centre lies 0.5 below
        // top, which puts the upper face exactly at top.
        auto box = [&world, &foot, top](uint16_t category, bool sensor) {
            b2BodyDef def;
            def.position.Set(foot.x, top - 0.5f);
            b2Body* body = B2Compat::CreateBody(world.world, def);
            b2PolygonShape shape;
            shape.SetAsBox(1, 0.5f);
            b2FixtureDef f;
            f.shape = &shape;
            f.isSensor = sensor;
            f.filter.categoryBits = category;
            B2Compat::CreateFixture(body, f);
        };
        switch (c.scene) {
            case kFloor:
                EdgeLayer(world, GEOMETRY_SOLID_EDGES, {b2Vec2(foot.x - 20, top), b2Vec2(foot.x + 20, top)});
                break;
            case kWall:
                // The wall stands one radius to the side, so it touches the foot but runs parallel
                // to the ray and is not crossed by it.
                EdgeLayer(world, GEOMETRY_SOLID_EDGES, {b2Vec2(foot.x - r, top - 20), b2Vec2(foot.x - r, top + 20)});
                break;
            case kFloorEnd:
                // The edge stops 0.3 short of the ray, which passes its end although the wider
                // foot still reaches over it.
                EdgeLayer(world, GEOMETRY_SOLID_EDGES, {b2Vec2(foot.x - 20, top), b2Vec2(foot.x - 0.3f, top)});
                break;
            case kSensor:
                // Both categories are set so that being a sensor is the one reason for the ray to
                // pass over the box.
                box(COLLIDE_BODY | COLLIDE_GROUND, true);
                break;
            case kFighterBox:
                box(0x0001, false);
                break;
            case kPlatform:
                EdgeLayer(world, GEOMETRY_DROP_EDGES, {b2Vec2(foot.x - 20, top), b2Vec2(foot.x + 20, top)});
                break;
        }
        world.Update();  // the contacts as a step leaves them
        EXPECT_EQ(bone.GetBody(BODY_LEFT_FOOT)->GetContactList() != nullptr, c.contact) << c.name;
        // The pin is made by hand, so the question is whether Update keeps an existing pin, apart
        // from the rules for making one.
        bone.leftFootPin =
            B2Compat::MakeMousePin(world.world, world.anchorBody, bone.GetBody(BODY_LEFT_FOOT), foot, 1000);
        ASSERT_NE(bone.leftFootPin, nullptr);
        RayCastLimitCallback ray;
        ray.ignoreSensors = true;
        ray.categoryMask = COLLIDE_BODY;
        const b2Vec2 centre = bone.GetBodyPartPosition(BODY_LEFT_FOOT);
        B2Compat::RayCast(world.world, &ray, centre, centre - b2Vec2(0, 0.65f * 2));
        bone.Update();
        EXPECT_EQ(bone.leftFootPin != nullptr, c.holds) << c.name;
        // The table states the expected answer and the ray gives the world's own. Checking against
        // both catches a ray and an Update that agree on a wrong result.
        EXPECT_EQ(bone.leftFootPin != nullptr, !ray.fixtures.empty()) << c.name;
    }
}

// A foot is pinned where a contact lies below it, not against a wall.
TEST(RDBoneMotion, FootPinsOnFloorsNotWalls) {
    // The edge is 0.85 from the foot's centre, a little less than its radius, so in both cases
    // there is a real touch and only its direction differs. The floor ends 0.5 to the right of the
    // left foot, leaving the right foot nothing to be pinned to.
    for (bool wall : {false, true}) {
        PhysicWorld world;
        world.InitPhysicWorld(b2Vec2(0, 0));
        RDBone bone;
        ASSERT_TRUE(bone.CreateRagdollBone(&world, b2Vec2(0, 0), 2, -2));
        bone.SetHealthMax(100);
        b2Vec2 foot = bone.GetBodyPartPosition(BODY_LEFT_FOOT);
        if (wall)
            EdgeLayer(world, GEOMETRY_SOLID_EDGES, {b2Vec2(foot.x - 0.85f, -20), b2Vec2(foot.x - 0.85f, 20)});
        else
            EdgeLayer(world, GEOMETRY_SOLID_EDGES,
                      {b2Vec2(-20, foot.y - 0.85f), b2Vec2(foot.x + 0.5f, foot.y - 0.85f)});
        world.Update();
        bone.Update();
        EXPECT_EQ(bone.leftFootPin != nullptr, !wall) << wall;
        EXPECT_EQ(bone.rightFootPin, nullptr);
    }
}

TEST_F(Standing, LosingTheGroundBodyForgetsItUnderBothFeet) {
    FightStage island{BodiesOnly{}};
    b2Body* ground = island.Floor(0, -10, 10);
    RDBone* b = island.AddBone(0);
    island.Tick(60);
    ASSERT_TRUE(b->leftGround && b->rightGround);
    // The feet hold fixtures of this body, which die with it. Both pointers must be cleared during
    // the destruction, before another tick could follow them.
    ASSERT_TRUE(B2Compat::DestroyBody(ground));
    EXPECT_EQ(b->leftGround, nullptr);
    EXPECT_EQ(b->rightGround, nullptr);
    island.Tick(60);
    EXPECT_LT(b->GetPosition().y, 0);
}

TEST_F(Standing, ReposingKeepsTheBodysOwnLengths) {
    // The pose supplies angles only. Were its ratios taken at scale 2, the upper leg would shrink
    // to 0.2, but the hip to knee distance must stay 2.4.
    RDBoneDef pose;
    pose.torsoRatio = 3;  // not used
    pose.upperLegRatio = 0.1f;
    pose.leftUpperArmAngle = 1.0f;
    pose.leftLowerArmAngle = 1.0f;
    const b2Vec2 hip = bone->GetPosition();
    bone->SetRagdollPose(pose);
    EXPECT_EQ(bone->GetPosition(), hip);
    auto distance = [this](BodyTypeEnum a, BodyTypeEnum b) {
        return (bone->GetBodyPartPosition(a) - bone->GetBodyPartPosition(b)).Length();
    };
    EXPECT_NEAR(distance(BODY_HIP, BODY_CHEST), 2.2f, 1e-4);
    EXPECT_NEAR(distance(BODY_HIP, BODY_LEFT_KNEE), 2.4f, 1e-4);
    EXPECT_NEAR(distance(BODY_LEFT_ELBOW, BODY_LEFT_HAND), 1.52f, 1e-4);
    b2Vec2 arm = bone->GetBodyPartPosition(BODY_LEFT_HAND) - bone->GetBodyPartPosition(BODY_LEFT_ELBOW);
    // A hand's body must be turned along the line from elbow to hand, so that position and angle
    // describe the same forearm. The elbow's body carries the angle of the upper arm.
    EXPECT_NEAR(bone->GetBody(BODY_LEFT_HAND)->GetAngle(), std::atan2(arm.y, arm.x), 1e-4);
    EXPECT_NEAR(bone->GetBody(BODY_LEFT_ELBOW)->GetAngle(), 1.0f, 1e-4);
    EXPECT_EQ(bone->armTimer, 0);
}

TEST_F(Standing, LyingDownCollapsesAndStandingUpRises) {
    bone->LayDown();
    EXPECT_EQ(bone->GetStandingState(), 1);
    arena.Tick(120);
    EXPECT_LT(bone->GetPosition().y, 3.0f);
    EXPECT_LT(Lowest(bone), 0.2f);
    bone->StandUp();
    arena.Tick(180);
    EXPECT_NEAR(bone->GetPosition().y, kStandingHip, 0.6f);
    EXPECT_LT(TorsoLean(bone), 0.2f);
}

// A fighter hanging still in the air for a second may jump again.
TEST(RDBoneMotion, StuckInTheAirItMayJumpAgain) {
    FightStage arena{BodiesOnly{}};
    // Gravity is removed before the fighter is added, so it hangs where it is put and has no
    // ground to stand on.
    arena.physics.InitPhysicWorld(b2Vec2(0, 0));
    // Box2D puts bodies to sleep after about half a second of stillness, which is sooner than the
    // second this fighter has to hang.
    arena.physics.world->SetAllowSleeping(false);
    RDBone* bone = arena.AddBone(0, 50);
    bone->Jump(JUMP_UP, b2Vec2(0, 30));
    EXPECT_EQ(bone->GetBody(BODY_HIP)->GetLinearVelocity().y, 0);  // flying: refused
    int ticks = 0;
    while (!bone->IsIdle() && ticks < 200) {
        arena.Tick();
        ++ticks;
    }
    ASSERT_TRUE(bone->IsIdle());
    // The lower limit matters as much as the cap of 200: idling before 60 ticks would let a
    // fighter jump again too early in the air.
    EXPECT_GE(ticks, 60);
    EXPECT_TRUE(bone->IsStuck());
    bone->Jump(JUMP_UP, b2Vec2(0, 30));
    EXPECT_EQ(bone->GetBody(BODY_HIP)->GetLinearVelocity().y, 30);
    EXPECT_FALSE(bone->IsIdle());
}

TEST_F(Standing, BoundsCoverTheCircles) {
    b2Vec2 lower, upper, fullLower, fullUpper;
    bone->GetBound(lower, upper);
    bone->GetFullBound(fullLower, fullUpper);
    EXPECT_NEAR(upper.y, bone->GetBodyPartPosition(BODY_HEAD).y, 1e-5);
    // GetBound spans the centres of the bodies, and GetFullBound widens it by the circle radius of
    // 0.9 on each side.
    EXPECT_NEAR(fullLower.x, lower.x - 0.9f, 1e-5);
    EXPECT_NEAR(fullUpper.y, upper.y + 0.9f, 1e-5);
    EXPECT_NEAR(fullLower.y, 0, 0.1f);  // the feet rest on the floor
    // Teleporting places the hip at the given point and clears the velocity of each body, so the
    // fighter does not carry its old motion along.
    bone->Teleport(b2Vec2(30, 40));
    EXPECT_EQ(bone->GetPosition(), b2Vec2(30, 40));
    for (b2Body* b : bone->bodies) EXPECT_EQ(b->GetLinearVelocity(), b2Vec2(0, 0));
}

}  // namespace
