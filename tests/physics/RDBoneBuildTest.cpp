// The fighter's body as built: layout, bodies, filters, joints, stats, copying and teardown.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "physics/core/B2Compat.h"
#include "physics/core/Geometry.h"
#include "physics/core/PhysicConstants.h"
#include "physics/core/PhysicWorld.h"
#include "physics/ragdoll/RDBone.h"
#include "shell/GameUtility.h"
#include "tests/support/FightStage.h"
#include "tests/support/WorldSteps.h"

namespace {

// Builds a fighter in a real physics world and reads its Box2D bodies, filters, joints and stats
// back through the fighter's own accessors. The fixture tests start from a ready-built fighter of
// scale 2 at the origin, made afresh for each test. The others build their own, since they need a
// refused build, a bad scale or pose, a ground, or a countable teardown. In the loops that update
// the fighter by hand, the world steps first and the fighter second, so it acts on the result of
// that step. Expected sizes and forces hold for scale 2 and must be worked out again if it
// changes.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

int BodyCount(b2World* world) { return world->GetBodyCount(); }

// Bounds of the first fixture in the body's own coordinates, so the body's position and rotation
// don't matter. The cast is unchecked: pass only bodies whose first fixture is a polygon, here the
// hand boxes and shoes, never one of the circles.
b2AABB LocalBox(b2Body* body) {
    auto* shape = static_cast<b2PolygonShape*>(body->GetFixtureList()->GetShape());
    b2AABB box;
    // Starts from a real vertex, because a box started at zero would always include the body's
    // origin and report a wrong size for a shape lying to one side of it.
    box.lowerBound = box.upperBound = shape->m_vertices[0];
    for (int i = 1; i < shape->m_count; ++i) {
        box.lowerBound = b2Min(box.lowerBound, shape->m_vertices[i]);
        box.upperBound = b2Max(box.upperBound, shape->m_vertices[i]);
    }
    return box;
}

// The world is declared before the fighter, so the fighter is destroyed first, while the world
// holding its bodies still exists. Keep that order.
class BuiltFighter : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests may use the
    // fighter's bodies without checking that the build succeeded.
    void SetUp() override { ASSERT_TRUE(bone.CreateRagdollBone(&world, b2Vec2(0, 0), 2.0f, -2)); }
    PhysicWorld world;
    RDBone bone;
};

TEST_F(BuiltFighter, LaysOutTheDefaultPoseAtScaleTwo) {
    // The expected height agrees with the other numbers here: the head lies 3.5 above the origin
    // and the two leg lengths are 2.4 and 2.2, and 3.5 + 2.4 + 2.2 = 8.1.
    EXPECT_NEAR(bone.GetHeight(), 8.1f, 1e-4);
    EXPECT_NEAR(bone.GetBodyPartPosition(BODY_CHEST).y, 2.2f, 1e-4);
    EXPECT_NEAR(bone.GetBodyPartPosition(BODY_CHEST).x, 0, 1e-4);
    EXPECT_NEAR(bone.GetBodyPartPosition(BODY_HEAD).y, 3.5f, 1e-4);
    EXPECT_NEAR(bone.GetBodyPartPosition(BODY_HEAD).x, 0, 1e-4);
    // The hand box is expected 0.8 beyond the hand along the forearm. Taking the direction from
    // the default pose keeps the check valid when the default angle changes.
    b2Vec2 forearm = GameUtility::RotToVec(RDBoneDef().leftLowerArmAngle);
    b2Vec2 box = bone.GetBodyPartPosition(BODY_LEFT_HAND) + 0.8f * forearm;
    EXPECT_NEAR(bone.GetBodyPartPosition(BODY_LEFT_HAND_BOX).x, box.x, 1e-4);
    EXPECT_NEAR(bone.GetBodyPartPosition(BODY_LEFT_HAND_BOX).y, box.y, 1e-4);
    EXPECT_NEAR(bone.GetBodyPartPosition(BODY_LEFT_SHOE).x, bone.GetBodyPartPosition(BODY_LEFT_FOOT).x - 0.6f, 1e-4);
    EXPECT_NEAR(bone.GetBodyPartPosition(BODY_RIGHT_SHOE).x, bone.GetBodyPartPosition(BODY_RIGHT_FOOT).x + 0.6f, 1e-4);
    // The position given to the build is the one the fighter reports, compared exactly. The chest
    // at y 2.2 is thus one body length above it.
    EXPECT_EQ(bone.GetPosition(), b2Vec2(0, 0));
    EXPECT_FLOAT_EQ(bone.GetBodyLength(), 2.2f);
    EXPECT_FLOAT_EQ(bone.GetUpperArmLength(), 1.72f);
    EXPECT_FLOAT_EQ(bone.GetLowerArmLength(), 1.52f);
    EXPECT_FLOAT_EQ(bone.GetUpperLegLength(), 2.4f);
    EXPECT_FLOAT_EQ(bone.GetLowerLegLength(), 2.2f);
}

TEST_F(BuiltFighter, BodiesHaveTheirShapesAndMasses) {
    const float circleMass = bone.GetBody(BODY_CHEST)->GetMass();
    // Relies on the enum order: the circle parts run without a gap from the head to the right
    // knee, and the boxes and shoes come after them.
    for (int t = BODY_HEAD; t <= BODY_RIGHT_KNEE; ++t) {
        b2Body* b = bone.GetBody(BodyTypeEnum(t));
        // Must come before the radius check, since a polygon shape also has m_radius but means its
        // thin skin by it.
        ASSERT_EQ(b->GetFixtureList()->GetType(), b2Shape::e_circle);
        EXPECT_FLOAT_EQ(b->GetFixtureList()->GetShape()->m_radius, t == BODY_HEAD ? 1.35f : 0.9f);
        // With equal density the head would weigh (1.35 / 0.9)² = 2.25 times as much as another
        // circle, so its larger radius has to be compensated for.
        EXPECT_NEAR(b->GetMass(), circleMass, 1e-4) << t;  // the big head weighs as the others
        EXPECT_EQ(b->IsFixedRotation(), t == BODY_CHEST || t == BODY_HIP) << t;
    }
    for (BodyTypeEnum t : {BODY_LEFT_HAND_BOX, BODY_RIGHT_HAND_BOX}) {
        b2AABB box = LocalBox(bone.GetBody(t));
        EXPECT_NEAR(box.upperBound.x - box.lowerBound.x, 1.8f, 1e-4);
        EXPECT_NEAR(box.upperBound.y - box.lowerBound.y, 1.6f, 1e-4);
        EXPECT_FLOAT_EQ(bone.GetBody(t)->GetAngularDamping(), 30);
    }
    for (BodyTypeEnum t : {BODY_LEFT_SHOE, BODY_RIGHT_SHOE}) {
        b2AABB box = LocalBox(bone.GetBody(t));
        EXPECT_NEAR(box.upperBound.x - box.lowerBound.x, 2.2f, 1e-4);
        EXPECT_NEAR(box.upperBound.y - box.lowerBound.y, 1.4f, 1e-4);
        EXPECT_FLOAT_EQ(bone.GetBody(t)->GetFixtureList()->GetFriction(), 0.01f);
        EXPECT_FLOAT_EQ(bone.GetBody(t)->GetAngularDamping(), 15);
    }
    // Both shoes point outwards.
    EXPECT_LT(LocalBox(bone.GetBody(BODY_LEFT_SHOE)).lowerBound.x, -1.0f);
    EXPECT_GT(LocalBox(bone.GetBody(BODY_RIGHT_SHOE)).upperBound.x, 1.0f);
    EXPECT_FLOAT_EQ(bone.GetBody(BODY_HEAD)->GetAngularDamping(), 30);
    // The list has its own order, not that of the enum: the chest is first and the head is at
    // index 10. Code that indexes it directly, as the clone test does, depends on this order
    // staying the same for every fighter.
    ASSERT_EQ(bone.bodies.size(), 15u);
    EXPECT_EQ(bone.bodies[0], bone.GetBody(BODY_CHEST));
    EXPECT_EQ(bone.bodies[10], bone.GetBody(BODY_HEAD));
    EXPECT_EQ(bone.bodies[14], bone.GetBody(BODY_RIGHT_SHOE));
}

// Box2D looks at the group first: two fixtures with the same negative group never collide, which
// keeps one fighter's parts from hitting each other. Between different groups, each side's mask
// must accept the other's category.
TEST_F(BuiltFighter, FiltersKeepFightersApartAndOnTheGround) {
    struct Case {
        BodyTypeEnum part;
        uint16_t mask;
    };
    const Case cases[] = {{BODY_HEAD, COLLIDE_BODY},
                          {BODY_CHEST, COLLIDE_BODY},
                          {BODY_LEFT_FOOT, COLLIDE_BODY},
                          {BODY_RIGHT_KNEE, COLLIDE_BODY},
                          {BODY_LEFT_HAND_BOX, COLLIDE_NOTHING},
                          {BODY_RIGHT_HAND_BOX, COLLIDE_NOTHING},
                          {BODY_LEFT_SHOE, COLLIDE_GROUND},
                          {BODY_RIGHT_SHOE, COLLIDE_GROUND}};
    for (const Case& c : cases) {
        b2Filter f = bone.GetBody(c.part)->GetFixtureList()->GetFilterData();
        EXPECT_EQ(f.categoryBits, 0x0001) << c.part;
        EXPECT_EQ(f.maskBits, c.mask) << c.part;
        EXPECT_EQ(f.groupIndex, -2) << c.part;
        // Contact code can get from a body back to its fighter through this data, so each part has
        // to carry both the kind and the owner.
        StructUserData* data = B2Compat::GetStructUserData(bone.GetBody(c.part));
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->kind, USER_DATA_RDBONE);
        EXPECT_EQ(data->object, &bone);
    }
    // The category of a fighter circle is not in another fighter circle's mask.
    EXPECT_EQ(0x0001 & COLLIDE_BODY, 0);

    ASSERT_EQ(bone.GetSensorAttackBodies().size(), 1u);
    b2Body* sensor = bone.GetSensorAttackBodies()[0];
    b2Fixture* sf = sensor->GetFixtureList();
    EXPECT_TRUE(sf->IsSensor());
    EXPECT_EQ(sf->GetFilterData().categoryBits, 0x000A);
    // The mask is the exact complement of the category (0xFFF5 = ~0x000A), so sensors of two
    // fighters do not accept each other, while the fighter parts' category 0x0001 passes this side
    // of the test.
    EXPECT_EQ(sf->GetFilterData().maskBits, 0xFFF5);
    EXPECT_EQ(sf->GetFilterData().groupIndex, -2);
    // A disabled body takes no part in contacts, so a freshly built fighter's sensor cannot report
    // a touch. Zero gravity scale keeps it from falling once it is enabled.
    EXPECT_FALSE(sensor->IsEnabled());
    EXPECT_EQ(sensor->GetGravityScale(), 0);
    // Compares addresses, not contents: the sensor points at the struct inside the fighter itself,
    // so that pointer is valid only as long as the fighter lives.
    EXPECT_EQ(B2Compat::GetStructUserData(sensor), &bone.userData);
    ASSERT_NE(bone.attackPin, nullptr);
    EXPECT_TRUE(bone.attackPin->GetFixtureList()->IsSensor());
    // With no category bit set, no mask can accept the pin.
    EXPECT_EQ(bone.attackPin->GetFixtureList()->GetFilterData().categoryBits, 0);
    EXPECT_FALSE(bone.attackPin->IsEnabled());
}

TEST_F(BuiltFighter, JointsAndSprings) {
    for (int i = 0; i < 9; ++i) {
        ASSERT_NE(bone.softBodies[i].spring, nullptr) << i;
        EXPECT_FLOAT_EQ(B2Compat::GetSpringHz(bone.softBodies[i].spring), 15) << i;
        EXPECT_FLOAT_EQ(B2Compat::GetSpringDampingRatio(bone.softBodies[i].spring), 5) << i;
    }
    EXPECT_EQ(bone.softBodies[2].bodyA, bone.GetBody(BODY_LEFT_ELBOW));
    EXPECT_EQ(bone.softBodies[2].bodyB, bone.GetBody(BODY_LEFT_HAND));
    EXPECT_EQ(bone.leftWristJoint->GetBodyB(), bone.GetBody(BODY_LEFT_HAND_BOX));
    EXPECT_EQ(bone.rightShoeJoint->GetBodyB(), bone.GetBody(BODY_RIGHT_SHOE));
    // Friction joints: at rest 14 and 8, times scale squared; box joints a fifth of that.
    for (int i = 0; i < 14; ++i) ASSERT_NE(bone.frictionJoints[i], nullptr);
    EXPECT_FLOAT_EQ(bone.frictionJoints[0]->GetMaxForce(), 56);
    EXPECT_FLOAT_EQ(bone.frictionJoints[0]->GetMaxTorque(), 32);
    // Fixing raises the force limit and leaves the torque limit alone. At scale 2 the force is 500
    // * 4 = 2000 and the torque stays 8 * 4 = 32. The joints from index 10 on get a fifth: 400 and
    // 6.4.
    bone.StartFixBody();
    EXPECT_FLOAT_EQ(bone.frictionJoints[9]->GetMaxForce(), 2000);
    EXPECT_FLOAT_EQ(bone.frictionJoints[9]->GetMaxTorque(), 32);
    EXPECT_FLOAT_EQ(bone.frictionJoints[10]->GetMaxForce(), 400);
    EXPECT_FLOAT_EQ(bone.frictionJoints[13]->GetMaxTorque(), 6.4f);
    bone.SetSoftBodySpringHez(10);  // no attack: every link the same
    EXPECT_FLOAT_EQ(B2Compat::GetSpringHz(bone.softBodies[8].spring), 10);
}

// Any spring frequency keeps the fighter whole: above MAX_SPRING_HZ it is taken as that
// (at 1e19 Hz the stiffness overflowed and every body turned NaN within two steps).
TEST_F(BuiltFighter, SpringFrequenciesAreClampedToTheStableRange) {
    for (float hz : {1e19f, std::numeric_limits<float>::infinity(), 5000.0f}) {
        bone.SetSoftBodySpringHez(hz);
        for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(B2Compat::GetSpringHz(bone.softBodies[i].spring), 1000) << hz;
    }
    bone.SetSoftBodySpringHez(std::numeric_limits<float>::quiet_NaN());  // ignored
    // Still the value from the last clamp in the loop above, which shows that NaN left the old
    // setting in place.
    EXPECT_FLOAT_EQ(B2Compat::GetSpringHz(bone.softBodies[0].spring), 1000);
    bone.SetSoftBodySpringHez(1e19f);
    // The frequency is set again after every step, so the stiffest allowed springs are held for
    // the whole run, far longer than the two steps an overflow needs to show.
    for (int i = 0; i < 120; ++i) {
        world.Update();
        bone.SetSoftBodySpringHez(1e19f);
    }
    for (int t = BODY_HEAD; t <= BODY_RIGHT_SHOE; ++t) {
        const b2Vec2 p = bone.GetBodyPartPosition(static_cast<BodyTypeEnum>(t));
        ASSERT_TRUE(B2Compat::IsFinite(p)) << t;
        // Finite positions alone would also pass for a fighter whose parts had flown apart, so
        // each part must stay within one body height of the fighter's position.
        EXPECT_LT((p - bone.GetPosition()).Length(), bone.GetHeight()) << t;  // still one fighter
    }
}

TEST_F(BuiltFighter, StatSetters) {
    // Setting the maximum rounds it and also fills the health: 99.5 becomes 100 for both. Later
    // values are rounded too (42.4 gives 42) and capped at the maximum (250 gives 200).
    bone.SetHealthMax(99.5f);
    EXPECT_EQ(bone.GetHealth(), 100);
    EXPECT_EQ(bone.GetHealthMax(), 100);
    bone.SetHealth(42.4f);
    EXPECT_EQ(bone.GetHealth(), 42);
    bone.SetHealthMax(200);
    bone.SetHealth(250);
    EXPECT_EQ(bone.GetHealth(), 200);
    // Fills the energy as well, which the attack below needs to be accepted.
    bone.SetEnergyMax(30);
    ASSERT_TRUE(bone.Attack(ATTACK_RIGHT_HAND, b2Vec2(10, 2), 1));
    bone.SetHealth(-3);  // dead: every action stops
    EXPECT_EQ(bone.GetHealth(), 0);
    EXPECT_FALSE(bone.IsAttacking());
    // NaN must not bring a dead fighter back to life.
    bone.SetHealth(kNaN);
    EXPECT_EQ(bone.GetHealth(), 0);

    bone.SetEnergyMax(30);
    EXPECT_EQ(bone.GetEnergy(), 30);
    bone.SetEnergy(-1);
    EXPECT_EQ(bone.GetEnergy(), 0);
    bone.SetEnergy(31);
    EXPECT_EQ(bone.GetEnergy(), 30);
    bone.SetMana(3);
    EXPECT_EQ(bone.GetMana(), 0);  // maximum still 0
    // Unlike health and energy, raising the mana maximum does not fill the mana; it only lets a
    // later SetMana(9) reach the cap of 5.
    bone.SetManaMax(5);
    EXPECT_EQ(bone.GetMana(), 0);
    bone.SetMana(9);
    EXPECT_EQ(bone.GetMana(), 5);

    // The getter returns the reciprocal of what was set: 2 reads back as 0.5. Zero gives a large
    // finite number instead of a division by zero.
    bone.SetHurtingTimeRate(0);
    EXPECT_FLOAT_EQ(bone.GetHurtingTimeRate(), 1e9f);
    bone.SetHurtingTimeRate(2);
    EXPECT_FLOAT_EQ(bone.GetHurtingTimeRate(), 0.5f);
}

TEST_F(BuiltFighter, PartsByTypeAndBack) {
    for (int t = BODY_HEAD; t <= BODY_RIGHT_SHOE; ++t) EXPECT_EQ(bone.GetTypeOfBody(bone.GetBody(BodyTypeEnum(t))), t);
    EXPECT_EQ(bone.GetBody(BODY_NONE), nullptr);
    EXPECT_EQ(bone.GetBody(BodyTypeEnum(16)), nullptr);
    // A part that doesn't exist has no body to ask, so the position falls back to zero.
    EXPECT_EQ(bone.GetBodyPartPosition(BODY_NONE), b2Vec2(0, 0));
    EXPECT_EQ(bone.GetTypeOfBody(nullptr), BODY_NONE);
    // A second fighter in the same world shows that the lookup goes by the fighter's own bodies: a
    // head belonging to someone else is not a part of this one.
    RDBone other;
    ASSERT_TRUE(other.CreateRagdollBone(&world, b2Vec2(20, 0), 2.0f, -3));
    EXPECT_EQ(bone.GetTypeOfBody(other.GetBody(BODY_HEAD)), BODY_NONE);
    struct Case {
        int type;
        BodyTypeEnum part;
    };
    for (Case c :
         {Case{0, BODY_NONE}, Case{1, BODY_HEAD}, Case{2, BODY_LEFT_HAND}, Case{3, BODY_RIGHT_HAND},
          Case{4, BODY_LEFT_ELBOW}, Case{5, BODY_RIGHT_ELBOW}, Case{6, BODY_LEFT_FOOT}, Case{7, BODY_RIGHT_FOOT},
          Case{8, BODY_LEFT_KNEE}, Case{9, BODY_RIGHT_KNEE}, Case{10, BODY_NONE}, Case{-1, BODY_NONE}})
        EXPECT_EQ(bone.GetAttackBody(AttackTypeEnum(c.type)), bone.GetBody(c.part)) << c.type;
}

TEST_F(BuiltFighter, CloneIntoAnotherWorldCopiesPlaceAndStats) {
    // Each maximum is set before its value, because the value setters cap at the current maximum.
    // Health and energy are then lowered below it, so a copy that was merely filled up would be
    // noticed.
    bone.SetHealthMax(500);
    bone.SetHealth(321);
    bone.SetEnergyMax(30);
    bone.SetEnergy(12);
    bone.SetManaMax(9);
    bone.SetMana(4);
    bone.SetStrength(77);
    bone.SetPowerRising(true);
    bone.SetAttackStucking(false);
    // Moves the fighter away from where it was built, so a clone simply rebuilt at the origin
    // would fail the position checks.
    bone.SetPosition(b2Vec2(5, 7));
    PhysicWorld second;
    const int before = BodyCount(second.world);
    RDBone* copy = bone.Clone(&second);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetWorld(), &second);
    EXPECT_EQ(copy->GetScale(), 2.0f);
    EXPECT_EQ(copy->GetPhysicGroup(), -2);
    for (size_t i = 0; i < 15; ++i) {
        EXPECT_NEAR((copy->bodies[i]->GetPosition() - bone.bodies[i]->GetPosition()).Length(), 0, 1e-5) << i;
        EXPECT_FLOAT_EQ(copy->bodies[i]->GetAngle(), bone.bodies[i]->GetAngle()) << i;
    }
    EXPECT_EQ(copy->GetHealth(), 321);
    EXPECT_EQ(copy->GetHealthMax(), 500);
    EXPECT_EQ(copy->GetEnergy(), 12);
    EXPECT_EQ(copy->GetMana(), 4);
    EXPECT_EQ(copy->GetStrength(), 77);
    EXPECT_TRUE(copy->IsPowerRising());
    EXPECT_FALSE(copy->IsAttackStucking());
    ASSERT_EQ(copy->GetSensorAttackBodies().size(), 1u);
    // The sensor must be built in the target world along with the parts; Box2D bodies belong to
    // one world and can't be shared between two.
    EXPECT_EQ(copy->GetSensorAttackBodies()[0]->GetWorld(), second.world);
    // The copy's sensor in the first world (as slow motion adds it) goes with the copy.
    const int firstBefore = BodyCount(world.world);
    copy->AddSubAttackSensor(&world);
    EXPECT_EQ(BodyCount(world.world), firstBefore + 1);
    // The caller owns the clone. Deleting it must clean up both worlds, yet leave the original
    // fighter's bodies in the first one, hence the count taken just before the extra sensor was
    // added.
    delete copy;
    EXPECT_EQ(BodyCount(world.world), firstBefore);
    EXPECT_EQ(BodyCount(second.world), before);
}

TEST(RDBoneTeardown, LeavesTheWorldAsItWasAndForgetsItsGround) {
    PhysicWorld world;
    // Keeps the bodies awake, so the fighter is simulated through all sixty frames.
    world.world->SetAllowSleeping(false);
    b2Body* ground = EdgeLayer(world, GEOMETRY_SOLID_EDGES, {b2Vec2(-50, -4.5f), b2Vec2(50, -4.5f)});
    // Counted after the ground is made, so the differences below are the fighter's bodies alone.
    const int before = BodyCount(world.world);
    {
        // The inner scope ends the fighter while the world and ground live on, which lets the test
        // count what its destructor left behind.
        RDBone bone;
        ASSERT_TRUE(bone.CreateRagdollBone(&world, b2Vec2(0, 0), 2.0f, world.GetNextGroupFilter()));
        EXPECT_EQ(BodyCount(world.world), before + 17);  // fifteen, the pin and the sensor
        bone.SetHealthMax(100);
        for (int i = 0; i < 60; ++i) {
            world.Update();
            bone.Update();
        }
        // Without a hold on the ground at this point, destroying it later would prove nothing
        // about the fighter letting go.
        ASSERT_EQ(bone.leftGround->GetBody(), ground);  // watching the ground's destruction
    }
    EXPECT_EQ(BodyCount(world.world), before);
    // The deleted body no longer watches: destroying the ground calls nothing freed.
    EXPECT_TRUE(B2Compat::DestroyBody(ground));
    world.Update();
}

TEST(RDBoneBuild, RefusesBadWorldsAndBuildsOnce) {
    PhysicWorld world;
    RDBone bone;
    // A refused build leaves the object unbuilt but usable: the same one is built successfully
    // further down.
    EXPECT_FALSE(bone.CreateRagdollBone(nullptr, b2Vec2(0, 0), 2, -2));
    EXPECT_FALSE(bone.CreateRagdollBone(&world, b2Vec2(kNaN, 0), 2, -2));
    EXPECT_FALSE(bone.IsBuilt());
    // Nothing of an unbuilt body reaches Box2D.
    bone.Update();
    bone.Move(3);
    bone.Jump(JUMP_UP, b2Vec2(0, 10));
    EXPECT_FALSE(bone.Attack(ATTACK_HEAD, b2Vec2(1, 1), 1));
    bone.BeAttacked(nullptr, 10, 10, b2Vec2(1, 0), HIT_PUSH, nullptr);
    bone.SetEnable(false);
    EXPECT_FALSE(bone.IsEnable());
    ASSERT_TRUE(bone.CreateRagdollBone(&world, b2Vec2(0, 0), 2, -2));
    const int count = BodyCount(world.world);
    // The second build has to fail before creating anything. The unchanged body count shows that
    // no half-made set is left in the world.
    EXPECT_FALSE(bone.CreateRagdollBone(&world, b2Vec2(0, 0), 2, -2));
    EXPECT_EQ(BodyCount(world.world), count);
}

// A scale of 0 or a pose of zero lengths and broken angles still gives a body whose
// simulation stays finite, walking, jumping, striking and being hit.
TEST(RDBoneBuild, DegenerateScalesAndPosesStayFinite) {
    RDBoneDef broken;
    broken.neckRatio = broken.torsoRatio = broken.upperArmRatio = broken.lowerArmRatio = 0;
    broken.upperLegRatio = broken.lowerLegRatio = broken.handBoxRatio = broken.shoeRatio = 0;
    broken.torsoAngle = kNaN;
    broken.leftLowerLegAngle = std::numeric_limits<float>::infinity();
    struct Case {
        float scale;
        RDBoneDef pose;
    };
    // Bad scales are tried with a good pose, the bad pose with a good scale, and then both
    // together, so a failure points to its cause. The scales cover zero, negative, NaN and huge.
    const Case cases[] = {{0, RDBoneDef()},    {-3, RDBoneDef()}, {kNaN, RDBoneDef()},
                          {1e9f, RDBoneDef()}, {2, broken},       {0, broken}};
    for (const Case& c : cases) {
        PhysicWorld world;
        EdgeLayer(world, GEOMETRY_SOLID_EDGES, {b2Vec2(-2000, -5), b2Vec2(2000, -5)});
        RDBone bone, other;
        ASSERT_TRUE(bone.CreateRagdollBone(&world, b2Vec2(0, 0), c.scale, -2, c.pose));
        ASSERT_TRUE(other.CreateRagdollBone(&world, b2Vec2(1, 0), c.scale, -3, c.pose));
        // A NaN scale fails this too, since comparing with NaN is false, so the lower limit also
        // proves the scale was replaced by a number.
        EXPECT_GE(bone.GetScale(), RDBone::MIN_SCALE);
        EXPECT_GT(bone.GetHeight(), 0);
        for (RDBone* b : {&bone, &other}) {
            b->SetHealthMax(100);
            // Energy for the strikes below, which would be refused without it.
            b->SetEnergyMax(100);
        }
        // The actions are spread over the run so that each begins while the effects of earlier
        // ones may still be going on. Their return values don't matter here, only that the bodies
        // stay finite. At frame 160 the pose, broken or not, is applied again to a moving body.
        for (int i = 0; i < 240; ++i) {
            if (i == 10) bone.Move(5);
            if (i == 60) bone.Attack(ATTACK_RIGHT_HAND, other.GetPosition(), 1);
            if (i == 70) other.Attack(ATTACK_LEFT_FOOT, bone.GetPosition(), 1);
            if (i == 120) bone.Jump(JUMP_UP, b2Vec2(3, 40));
            // One NaN velocity would spread through the joints to the rest of the body, so an
            // impulse like this must be refused as a whole.
            if (i == 150) other.ApplyLinearImpulse(b2Vec2(kNaN, 1), b2Vec2(0, 0));
            if (i == 160) bone.SetRagdollPose(c.pose);
            world.Update();
            bone.Update();
            other.Update();
        }
        for (RDBone* b : {&bone, &other})
            for (b2Body* body : b->bodies) {
                ASSERT_TRUE(B2Compat::IsFinite(body->GetPosition())) << c.scale;
                ASSERT_TRUE(B2Compat::IsFinite(body->GetLinearVelocity())) << c.scale;
            }
    }
}

TEST(RDBoneBuild, DisabledBodyStandsStill) {
    FightStage arena{BodiesOnly{}};
    arena.Floor();
    RDBone* bone = arena.AddBone(0);
    arena.Tick(30);
    bone->SetEnable(false);
    EXPECT_FALSE(bone->IsEnable());
    for (b2Body* b : bone->bodies) EXPECT_FALSE(b->IsEnabled());
    EXPECT_TRUE(bone->IsFlying());  // the pins went with the actions
    // Taken after disabling, so only movement during the disabled time counts. The order to move
    // at speed 20 has to have no effect.
    const b2Vec2 at = bone->GetPosition();
    bone->Move(20);
    arena.Tick(30);
    // Exact equality is right here, because Box2D does not move disabled bodies at all.
    EXPECT_EQ(bone->GetPosition(), at);
    // Enabling must reach every part again; one left disabled would drop out of the simulation
    // while the rest moved on.
    bone->SetEnable(true);
    for (b2Body* b : bone->bodies) EXPECT_TRUE(b->IsEnabled());
}

}  // namespace
