// The ki ball on real fighters in a stepped world, its growth on its own action manager.
#include <cmath>

#include <gtest/gtest.h>

#include "items/abilities/KiBall.h"
#include "items/abilities/RDItemKiBall.h"
#include "shell/GameSprite.h"
#include "tests/items/ArmedHero.h"
#include "tests/support/ItemStage.h"

namespace {

class Ki : public ArmedHero {
protected:
    // Punches toward the point until the ball has left the hand.
    void Launch(RDItemKiBall* ki, b2Vec2 target) {
        ASSERT_TRUE(stage.Punch(hero, ATTACK_RIGHT_HAND, target));
        for (int i = 0; i < 60 && !ki->released; ++i) stage.TickWithActions();
        ASSERT_TRUE(ki->released);
    }
};

// Launched, the ball hangs where the punch left it for 8 frames while it grows from 4 to
// 10, then flies 1.8 units a tick; ground and walls do not stop it. Touching nobody it
// fades over the last 30 of its 70 ticks and vanishes.
TEST_F(Ki, ABallGrowsForEightFramesThenFliesAndFadesAtTheEndOfItsFlight) {
    auto* ki = stage.Give<RDItemKiBall>(hero);
    stage.TickWithActions(5);
    const float held = ki->ball->sprite->width;
    EXPECT_GE(held, 4);
    EXPECT_LE(held, 5);
    Launch(ki, hero->GetPosition() + b2Vec2(30, -4));  // down into the floor
    EXPECT_EQ(stage.Played("ki_shot"), 1);
    const b2Vec2 launchedAt = ki->GetPosition();
    int frames = 0, grownAt = -1;
    b2Vec2 before = launchedAt;
    float lowest = launchedAt.y;
    bool fadedEarly = false;
    while (stage.InWorld(ki) && frames < 200) {
        before = ki->GetPosition();
        if (grownAt < 0 && ki->ball->IsFirring()) grownAt = frames;
        if (grownAt < 0) {
            EXPECT_EQ(ki->GetPosition(), launchedAt) << frames;
        }
        if (ki->fireTime >= 30 && ki->alpha < 1) fadedEarly = true;
        lowest = std::fmin(lowest, ki->GetPosition().y);
        stage.TickWithActions();
        ++frames;
        if (stage.InWorld(ki) && grownAt >= 0 && frames > grownAt + 1) {
            EXPECT_NEAR((ki->GetPosition() - before).Length(), 1.8f, 1e-3f) << frames;
        }
    }
    EXPECT_NEAR(grownAt, 8, 1);
    EXPECT_NEAR(frames, 70 / 0.9f, 1.5f);
    EXPECT_LT(lowest, -5);  // through the floor
    EXPECT_FALSE(fadedEarly);
    EXPECT_EQ(stage.Played("blast"), 0);
}

// The first fighter it touches is pushed along the flight and sets off the burst, which
// from the next frame on hits every fighter within 25 units once (the first one too,
// stun 60, pushed away from the ball), also one who comes in while it lasts; the
// thrower's group and fighters farther away are spared.
TEST_F(Ki, TheBurstHitsEveryFighterWithinItsRadiusOnceWhileItLasts) {
    Ragdoll* first = stage.AddFighter(16);
    Ragdoll* near = stage.AddFighter(34);
    Ragdoll* far = stage.AddFighter(70);
    Ragdoll* mate = stage.AddTeammate(hero, 24);
    stage.Tick(20);
    auto* ki = stage.Give<RDItemKiBall>(hero);
    stage.TickWithActions(5);
    const float strength = hero->GetBone()->GetStrength();
    Launch(ki, hero->GetPosition() + b2Vec2(60, 1.5f));
    int burstAt = -1, frames = 0;
    Ragdoll* latecomer = nullptr;
    while (stage.InWorld(ki) && frames < 200) {
        if (burstAt < 0 && ki->ball->IsExploring()) {
            burstAt = frames;
            EXPECT_EQ(stage.Played("blast"), 1);
            EXPECT_TRUE(stage.HitsOn(first).empty());  // pushed, not yet hit
        }
        if (burstAt >= 0 && frames == burstAt + 4) {
            latecomer = stage.AddFighter(ki->GetPosition().x - 12);
        }
        stage.TickWithActions();
        ++frames;
    }
    ASSERT_GE(burstAt, 0);
    EXPECT_EQ(stage.WordsOf(SOUND_TEXT_EXPLORE), 1);
    for (Ragdoll* v : {first, near, latecomer}) {
        ASSERT_NE(v, nullptr);
        auto hits = stage.HitsOn(v);
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].damage, 250 + strength);
        EXPECT_EQ(hits[0].hurting, 60);
        EXPECT_EQ(hits[0].body, v->GetBody(BODY_CHEST));
    }
    EXPECT_TRUE(stage.HitsOn(far).empty());
    EXPECT_TRUE(stage.HitsOn(mate).empty());
    // The burst lasts until the ball's alpha, falling from 0.6, reaches 0.
    EXPECT_NEAR(frames - burstAt, 0.6f / 0.09f + 2, 2);
}

}  // namespace
