// The practice dummy on real fighters: it walks to x = 0 first, then wanders near its
// opponent inside its box, stands between walks, stands longer after every hit, never
// strikes, and counts its waits in world time.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "physics/control/DummyControl.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/Ragdoll.h"
#include "shell/GameGlobals.h"
#include "tests/support/FightStage.h"

namespace {

class Dummy : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(stage.started);
        stage.Floor(0, -400, 400);
        fighter = stage.AddFighter(20);
        control = new DummyControl();
        fighter->SetControl(control);
        control->boxMin = b2Vec2(-100, 0);
        control->boxMax = b2Vec2(100, 0);
    }
    void TearDown() override { WORLD_SPEED_RATIO = 1; }
    // Frames until the dummy picks a new point (at most limit).
    int FramesUntilNewPoint(int limit) {
        const float before = control->walkPoint.x;
        for (int n = 1; n <= limit; ++n) {
            stage.Tick();
            if (control->walkPoint.x != before) return n;
        }
        return limit + 1;
    }
    // Stands where it is, arrived, waiting that long.
    void StandWaiting(float ticks) {
        control->walkPoint.x = fighter->GetPosition().x;
        control->arrived = true;
        control->waitTimer = ticks;
    }

    FightStage stage;
    Ragdoll* fighter = nullptr;
    DummyControl* control = nullptr;
};

TEST_F(Dummy, WalksToTheMiddleFirstThenWandersNearItsOpponentInsideTheBox) {
    Ragdoll* opponent = stage.AddStill(90);  // 10 from the box's right end
    const float bias = 0.5f * fighter->GetBone()->GetHeight();
    EXPECT_FLOAT_EQ(control->_movingBias(), bias);
    EXPECT_FALSE(control->arrived);
    EXPECT_EQ(control->walkPoint.x, 0);

    int points = 0;
    float lastPoint = 0;
    bool attacked = false;
    for (int frame = 0; frame < 3000 && points < 6; ++frame) {
        stage.Tick();
        attacked = attacked || fighter->GetBone()->IsAttacking();
        if (control->walkPoint.x != lastPoint) {
            // The first wait is 0: the first point comes as it reaches x = 0.
            if (points == 0) {
                EXPECT_LE(std::fabs(fighter->GetPosition().x), bias);
            }
            lastPoint = control->walkPoint.x;
            ++points;
            const float t = opponent->GetPosition().x;
            EXPECT_GE(lastPoint, std::max(t - 100, -85.f));
            EXPECT_LE(lastPoint, 85.f);  // 15 inside the right end, left of the opponent
            EXPECT_GE(control->waitTimer, 60);
            EXPECT_LE(control->waitTimer, 180);
        }
    }
    EXPECT_GE(points, 6) << "the dummy stopped wandering";
    EXPECT_FALSE(attacked);
    EXPECT_EQ(control->controlType, 0);
}

TEST_F(Dummy, EveryHitKeepsItStandingAnother180Ticks) {
    stage.AddStill(-30);
    stage.Tick(30);
    StandWaiting(100);
    RDBone* bone = fighter->GetBone();
    for (int second = 0; second < 20; ++second) {
        if (second % 2 == 0) bone->BeAttacked(bone->GetBody(BODY_CHEST), 1, 20, b2Vec2(0, 0), HIT_PUSH, nullptr);
        ASSERT_GT(FramesUntilNewPoint(60), 60) << "a new point " << second << " s into the hits";
    }
    // Left alone, it walks again once the last hit's 180 ticks have run out.
    const int n = FramesUntilNewPoint(400);
    EXPECT_LE(n, 181);
    EXPECT_FALSE(control->arrived);
}

TEST_F(Dummy, CountsItsWaitInWorldTime) {
    stage.AddStill(-30);
    stage.Tick(30);
    StandWaiting(60);
    EXPECT_NEAR(FramesUntilNewPoint(400), 61, 1);
    StandWaiting(60);
    WORLD_SPEED_RATIO = 0.5f;
    EXPECT_NEAR(FramesUntilNewPoint(400), 121, 1);
}

TEST_F(Dummy, WithoutAnOpponentItStandsWhereItIs) {
    for (int n = 0; n < 300 && !control->arrived; ++n) stage.Tick();
    ASSERT_TRUE(control->arrived);
    stage.Tick(60);  // the step under way ends
    const float x = fighter->GetPosition().x;
    stage.Tick(600);
    EXPECT_EQ(control->walkPoint.x, 0);
    EXPECT_TRUE(control->arrived);
    EXPECT_NEAR(fighter->GetPosition().x, x, 1);
}

}  // namespace
