// The balance tick: breathing, energy, the catching step and which muscles act when.
#include <gtest/gtest.h>

#include "physics/core/B2Compat.h"
#include "physics/ragdoll/RDBone.h"
#include "tests/support/FightStage.h"
#include "tests/support/FrameFactorScope.h"

namespace {

// Starts from a settled fighter with both feet pinned. Most tests then call Step directly without
// stepping the world, so one call is exactly one balance tick and the bodies stay where they were
// put. Where an effect on the motion is wanted, the world is updated as well.
class Balance : public ::testing::Test {
protected:
    void SetUp() override {
        srand48(9);
        arena.Floor();
        bone = arena.AddBone(0);
        ASSERT_NE(bone, nullptr);
        arena.Tick(60);
        ASSERT_TRUE(bone->leftFootPin && bone->rightFootPin);
    }
    FightStage arena{BodiesOnly{}};
    RDBone* bone = nullptr;
};

// The counter climbs from 0 to 100, turns there, and turns again at 0.
TEST_F(Balance, BreathingCountsUpAndDownByWholeTicks) {
    bone->bobCounter = 0;
    bone->bobDirection = 1;
    for (int i = 1; i <= 100; ++i) {
        bone->Step();
        ASSERT_EQ(bone->bobCounter, i);
    }
    EXPECT_EQ(bone->bobDirection, -1);
    bone->Step();
    EXPECT_EQ(bone->bobCounter, 99);
    {
        // A frame factor of 0.9 never reaches the next whole number upwards, but moves down.
        FrameFactorScope slow(0.9f);
        // The fraction is cut off on storing: 99 - 0.9 = 98.1 becomes 98, while 40 + 0.9 = 40.9
        // falls back to 40 however often it is repeated.
        bone->Step();
        EXPECT_EQ(bone->bobCounter, 98);
        bone->bobCounter = 40;
        bone->bobDirection = 1;
        for (int i = 0; i < 5; ++i) bone->Step();
        EXPECT_EQ(bone->bobCounter, 40);
    }
    bone->bobCounter = 1;
    bone->bobDirection = -1;
    bone->bobArms = false;
    bone->Step();
    EXPECT_EQ(bone->bobCounter, 0);
    EXPECT_EQ(bone->bobDirection, 1);
    EXPECT_TRUE(bone->bobArms);  // the arms breathe again from the bottom of the breath
}

TEST_F(Balance, EnergyReturnsByRatePowerAndAttacksInTheAir) {
    struct Case {
        bool powered;
        int attacks;
        float gain;
    };
    // The factors multiply: rising power gives 0.4 x 1.5 = 0.6, an attack on the count gives 0.4 x
    // 0.2 = 0.08, and both together give 0.12.
    for (Case c : {Case{false, 0, 0.4f}, Case{true, 0, 0.6f}, Case{false, 1, 0.08f}, Case{true, 1, 0.12f}}) {
        bone->SetEnergy(0);
        bone->SetPowerRising(c.powered);
        bone->attackCount = c.attacks;
        bone->Step();
        EXPECT_NEAR(bone->GetEnergy(), c.gain, 1e-6) << c.powered << c.attacks;
    }
    bone->SetEnergy(29.9f);
    bone->SetPowerRising(false);
    bone->attackCount = 0;
    bone->Step();
    EXPECT_EQ(bone->GetEnergy(), 30);  // capped
    // Energy follows world time, so at half speed a tick returns 0.2, not 0.4.
    arena.physics.SetWorldSpeed(0.5f);
    bone->SetEnergy(0);
    bone->Step();
    EXPECT_NEAR(bone->GetEnergy(), 0.2f, 1e-6);
}

// A chest leaning more than 0.4 heights beyond the feet makes the outer foot step out.
TEST_F(Balance, ACatchingStepFollowsAChestLeaningFarOut) {
    struct Case {
        float lean;
        bool steps;
    };
    // The two leans lie just either side of the limit. Each case gets its own stage and the same
    // seed, since a step taken in one would spoil the stance for the next.
    for (Case c : {Case{0.39f, false}, Case{0.41f, true}}) {
        FightStage fresh{BodiesOnly{}};
        fresh.Floor();
        srand48(9);
        RDBone* b = fresh.AddBone(0);
        fresh.Tick(60);
        ASSERT_TRUE(b->leftFootPin && b->rightFootPin);
        b2Body* chest = b->GetBody(BODY_CHEST);
        const float rightFoot = b->GetBodyPartPosition(BODY_RIGHT_FOOT).x;
        B2Compat::SetTransform(chest, b2Vec2(rightFoot + c.lean * b->GetHeight(), chest->GetPosition().y), 0);
        const b2Vec2 before = b->GetBody(BODY_RIGHT_KNEE)->GetLinearVelocity();
        b->Step();
        EXPECT_EQ(b->rightFootPin == nullptr, c.steps) << c.lean;
        EXPECT_NE(b->leftFootPin, nullptr);
        // A force shows in the velocity only after the world has stepped, so the push is read
        // after this update and not straight after Step.
        fresh.physics.Update();
        const b2Vec2 push = b->GetBody(BODY_RIGHT_KNEE)->GetLinearVelocity() - before;
        if (c.steps) {
            EXPECT_GT(push.x, 5) << c.lean;  // pushed out to the right
        }
    }
}

struct PoseCase {
    const char* what;
    int standingState;
    bool stunned;
    bool collapses;
};

class Muscles : public Balance, public ::testing::WithParamInterface<PoseCase> {};

// Standing, the muscles hold the body up; lying down only the head spring acts, and a
// stunned fighter keeps none: both collapse.
TEST_P(Muscles, HoldTheBodyUpOnlyWhenStandingAndAware) {
    const PoseCase c = GetParam();
    for (int t = 0; t < 120; ++t) {
        // State and hurt time are written again on each tick, because the hurt time would
        // otherwise run out and the fighter would recover during the 120 ticks.
        bone->standingState = c.standingState;
        if (c.stunned) bone->hurtingTime = 10;
        arena.physics.Update();
        bone->Step();
    }
    if (c.collapses)
        EXPECT_LT(bone->GetPosition().y, 3.0f) << c.what;
    else
        EXPECT_GT(bone->GetPosition().y, 4.5f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(States, Muscles,
                         ::testing::Values(PoseCase{"standing", 0, false, false}, PoseCase{"lying", 1, false, true},
                                           PoseCase{"stunned", 0, true, true}));

TEST_F(Balance, ArmTargetsAdoptAKnockedArmWithoutCrossingOver) {
    // An expired timer makes the next Step choose new arm targets, after which it starts again
    // from armPeriod.
    bone->armTimer = 0;
    b2Body* hand = bone->GetBody(BODY_LEFT_HAND);
    // The left hand is put 4 to the right of the chest and 3 above it. Its height is adopted, but
    // its target must still lie on the left.
    B2Compat::SetTransform(hand, bone->GetBodyPartPosition(BODY_CHEST) + b2Vec2(4, 3), hand->GetAngle());
    bone->Step();
    EXPECT_EQ(bone->armTimer, bone->armPeriod);
    EXPECT_FLOAT_EQ(bone->leftHandOffset.y, 3.0f);  // adopted where it was knocked to
    EXPECT_FALSE(bone->bobArms);
    EXPECT_LT(bone->leftHandOffset.x, 0);
    EXPECT_GT(bone->rightHandOffset.x, 0);
    // The targets must stay at least 3 x scale = 6 apart sideways; the small allowance is for
    // float rounding.
    EXPECT_GE(std::fabs(bone->leftHandOffset.x) + std::fabs(bone->rightHandOffset.x), 3.0f * 2 - 1e-4f);
}

TEST_F(Balance, LimbLinksRecoverTheirStiffnessAfterAStrike) {
    bone->springHz = bone->attackSpringHz;
    // Passes the lowered value on to the springs themselves, as setting the field alone does not
    // reach them.
    bone->UpdateBodySpringHez();
    const float normal = bone->normalSpringHz;
    int ticks = 0;
    while (bone->springHz < normal && ticks < 1000) {
        bone->Step();
        ++ticks;
    }
    // Each Step adds 0.1 and the last one may be partial, hence the rounding up: a gap of 1.25
    // takes 13 steps.
    EXPECT_EQ(ticks, int(std::ceil((normal - bone->attackSpringHz) / 0.1f)));
    EXPECT_NEAR(B2Compat::GetSpringHz(bone->softBodies[3].spring), bone->springHz, 1e-5);
}

}  // namespace
