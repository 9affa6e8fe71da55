// Shuriken, kunai and rock thrown by a real fighter's punch in a stepped world.
#include <cmath>

#include <gtest/gtest.h>

#include "items/effects/BrokenEffect.h"
#include "items/thrown/RDItemKunai.h"
#include "items/thrown/RDItemRock.h"
#include "items/thrown/RDItemShuriken.h"
#include "physics/core/B2Compat.h"
#include "physics/core/PhysicConstants.h"
#include "shell/GameUtility.h"
#include "tests/support/ItemStage.h"

namespace {

constexpr float PI = 3.14159265f;

class Thrown : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(stage.started); }
    // The hero on the ground at x, after it has settled.
    void Hero(float x = 0, float groundY = 0) {
        hero = stage.AddFighter(x, groundY);
        stage.Tick(30);
    }
    // Punches toward the point with the item in the right hand; ticks until the item left
    // the hand (at most 60). The tick of the throw, counted from the punch.
    int ThrowAt(RDItemThrown* item, b2Vec2 target) {
        EXPECT_TRUE(stage.Punch(hero, ATTACK_RIGHT_HAND, target));
        for (int tick = 1; tick <= 60; ++tick) {
            stage.Tick();
            if (item->IsThrown()) return tick;
        }
        return -1;
    }

    ItemStage stage;
    Ragdoll* hero = nullptr;
};

TEST_F(Thrown, AShurikenLeavesAtThePunchsEndAndHitsWithTheStrengthItHadThen) {
    stage.Floor();
    Hero();
    Ragdoll* victim = stage.AddFighter(16);
    stage.Tick(20);
    auto* shuriken = stage.Give<RDItemShuriken>(hero);
    stage.Tick(5);
    const float strength = hero->GetBone()->GetStrength();
    ASSERT_TRUE(stage.Punch(hero, ATTACK_RIGHT_HAND, victim->GetBody(BODY_CHEST)->GetPosition()));
    int thrownAt = -1;
    for (int tick = 1; tick <= 60 && thrownAt < 0; ++tick) {
        const bool reached = hero->GetBone()->IsReachAttackTarget();
        stage.Tick();
        if (shuriken->IsThrown()) {
            thrownAt = tick;
            EXPECT_TRUE(hero->GetBone()->IsReachAttackTarget() || reached);
        } else {
            // Still riding on the hand box while the punch goes out.
            EXPECT_EQ(hero->GetUsingItem(BODY_RIGHT_HAND_BOX), shuriken) << tick;
            EXPECT_LT(b2Distance(shuriken->GetPosition(), hero->GetBody(BODY_RIGHT_HAND_BOX)->GetPosition()), 1e-3f);
        }
    }
    ASSERT_GT(thrownAt, 3);  // not at the punch's start
    EXPECT_TRUE(stage.InWorld(shuriken));
    EXPECT_EQ(hero->GetUsingItem(BODY_RIGHT_HAND_BOX), nullptr);
    EXPECT_FALSE(shuriken->IsUsable());
    EXPECT_EQ(shuriken->owner, hero);  // the thrower stays its owner
    EXPECT_NEAR(shuriken->body->GetLinearVelocity().Length(), 100, 5);
    EXPECT_EQ(stage.Played("slash"), 1);
    EXPECT_EQ(stage.WordsOf(SOUND_TEXT_THROW), 1);

    hero->GetBone()->SetStrength(strength + 500);  // too late to matter
    for (int tick = 0; tick < 30 && !shuriken->stuckBody; ++tick) stage.Tick();
    ASSERT_NE(shuriken->stuckBody, nullptr);
    auto hits = stage.HitsOn(victim);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].damage, 80 + strength);
    EXPECT_EQ(hits[0].hurting, 150);
    EXPECT_GT(hits[0].direction.x, 0.9f);
    EXPECT_EQ(stage.Played("take_slash"), 1);
    EXPECT_NE(victim->GetBone()->GetTypeOfBody(shuriken->stuckBody), BODY_NONE);

    // Fixed to the part it hit while it fades out over 10 ticks.
    b2Body* part = shuriken->stuckBody;
    const b2Vec2 local = part->GetLocalPoint(shuriken->GetPosition());
    int gone = -1;
    for (int tick = 1; tick <= 20 && gone < 0; ++tick) {
        stage.Tick();
        if (!stage.InWorld(shuriken)) {
            gone = tick;
            break;
        }
        EXPECT_LT(b2Distance(part->GetLocalPoint(shuriken->GetPosition()), local), 0.05f) << tick;
    }
    EXPECT_NEAR(gone, 10, 1);
    EXPECT_EQ(stage.HitsOn(victim).size(), 1u);
}

TEST_F(Thrown, AShurikenThrownDownPassesAPlatformAndASensorAndSticksInTheGround) {
    stage.Floor();
    stage.Platform(12, -10, 10, true);
    // A sensor box hanging in the way, as the attack sensors and held weapons are.
    b2Body* sensor = CorePhysicUtility::CreateRectBody(stage.physics.world, 1.5f, 1.5f, b2Vec2(4, 6), 0, 0);
    B2Compat::SetType(sensor, b2_staticBody);
    CorePhysicUtility::SetSensor(sensor, true);
    Hero(0, 12);
    auto* shuriken = stage.Give<RDItemShuriken>(hero);
    stage.Tick(5);
    ASSERT_GT(ThrowAt(shuriken, hero->GetPosition() + b2Vec2(3, -14)), 0);
    float lowest = 1e9f;
    for (int tick = 0; tick < 40 && !shuriken->stuckBody; ++tick) {
        stage.Tick();
        lowest = std::fmin(lowest, shuriken->GetPosition().y);
        EXPECT_EQ(shuriken->alpha, 1);
    }
    ASSERT_NE(shuriken->stuckBody, nullptr) << "lowest " << lowest;
    EXPECT_EQ(B2Compat::GetStructUserData(shuriken->stuckBody), nullptr);  // the floor
    EXPECT_LT(shuriken->GetPosition().y, 2);
    EXPECT_EQ(stage.Played("hit_wood"), 1);
    const b2Vec2 stuckAt = shuriken->GetPosition();
    stage.Tick(5);
    EXPECT_LT(b2Distance(shuriken->GetPosition(), stuckAt), 0.05f);
    EXPECT_LT(shuriken->alpha, 0.6f);
    stage.Tick(6);
    EXPECT_FALSE(stage.InWorld(shuriken));
}

TEST_F(Thrown, AKunaiFliesPointFirstOnAFlatterPath) {
    stage.Floor(0, -20, 20);
    Hero();
    auto* kunai = stage.Give<RDItemKunai>(hero);
    stage.Tick(5);
    // Held along the hand, its grip on the hand box.
    b2Body* hand = hero->GetBody(BODY_RIGHT_HAND_BOX);
    EXPECT_NEAR(std::remainder(kunai->body->GetAngle() - hand->GetAngle(), 2 * PI), 0, 1e-4f);
    EXPECT_LT(b2Distance(kunai->body->GetWorldPoint(kunai->grip), hand->GetPosition()), 1e-3f);

    ASSERT_GT(ThrowAt(kunai, hero->GetPosition() + b2Vec2(20, 8)), 0);
    stage.Tick();
    int flying = 0;
    for (int tick = 0; tick < 30 && !kunai->stuckBody; ++tick) {
        const float vy = kunai->body->GetLinearVelocity().y;
        stage.Tick();
        if (kunai->stuckBody) break;
        const b2Vec2 v = kunai->body->GetLinearVelocity();
        EXPECT_NEAR(std::remainder(kunai->body->GetAngle() - std::atan2(v.y, v.x), 2 * PI), 0, 0.02f) << tick;
        EXPECT_NEAR(v.y - vy, -30.f / 60, 0.02f) << tick;  // 50 down, 20 up
        ++flying;
    }
    EXPECT_GT(flying, 10);
    EXPECT_FLOAT_EQ(kunai->GetGravityOffset(10), 0.12f);
}

TEST_F(Thrown, ARockShattersOnAFighterAndThrowsTheTouchedBodyOn) {
    stage.Floor();
    Hero();
    Ragdoll* victim = stage.AddFighter(14);
    stage.Tick(20);
    auto* rock = stage.Give<RDItemRock>(hero);
    stage.Tick(5);
    const float strength = hero->GetBone()->GetStrength();
    ASSERT_GT(ThrowAt(rock, victim->GetBody(BODY_CHEST)->GetPosition()), 0);
    EXPECT_EQ(stage.Played("throw_rock"), 1);
    EXPECT_GE(std::fabs(rock->body->GetAngularVelocity()), 4);
    b2Vec2 velocity(0, 0);
    for (int tick = 0; tick < 30 && !rock->stuckBody; ++tick) {
        velocity = rock->body->GetLinearVelocity();
        stage.Tick();
    }
    ASSERT_NE(rock->stuckBody, nullptr);
    ASSERT_NE(rock->brokenEffect, nullptr);
    EXPECT_EQ(rock->sprite, nullptr);  // handed to the effect
    EXPECT_GT(rock->brokenEffect->pieces.size(), 1u);
    auto hits = stage.HitsOn(victim);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].damage, 50 + strength);
    EXPECT_EQ(hits[0].hurting, 150);
    EXPECT_EQ(stage.Played("rock_hit"), 1);
    // The touched body was set to 0.3 of the rock's velocity (then stepped once by the world).
    EXPECT_GT(rock->stuckBody->GetLinearVelocity().x, 0.15f * velocity.x);

    stage.Tick();
    EXPECT_EQ(rock->body, nullptr);
    EXPECT_EQ(rock->GetPosition(), b2Vec2(1e9f, 1e9f));
    EXPECT_NE(stage.ragdolls->GetNearestItem(hero->GetPosition()), rock);
    const int bodies = stage.physics.world->GetBodyCount();
    int gone = 1;
    while (stage.InWorld(rock) && gone < 60) {
        stage.Tick();
        ++gone;
    }
    EXPECT_NEAR(gone, 40, 1);                                // 0.025 a world tick
    EXPECT_LT(stage.physics.world->GetBodyCount(), bodies);  // the shards went with it
}

TEST_F(Thrown, ARockOnSceneryCracksAndOneThatMissesEverythingIsGoneInTime) {
    // A ledge under the hero only: one rock breaks on the wall beside it, one flies off.
    stage.Floor(0, -6, 6);
    b2Body* wall = CorePhysicUtility::CreateRectBody(stage.physics.world, 1, 10, b2Vec2(-14, 8), 0, 0);
    B2Compat::SetType(wall, b2_staticBody);
    Hero();
    auto* rock = stage.Give<RDItemRock>(hero);
    stage.Tick(5);
    ASSERT_GT(ThrowAt(rock, hero->GetPosition() + b2Vec2(-10, 3)), 0);
    for (int tick = 0; tick < 30 && !rock->stuckBody; ++tick) stage.Tick();
    EXPECT_EQ(rock->stuckBody, wall);
    EXPECT_EQ(stage.Played("rock_hit_metal"), 1);

    stage.TickUntilAttackEnds(hero);  // a rock given during the punch would leave at once
    auto* astray = stage.Give<RDItemRock>(hero);
    stage.Tick(30);
    ASSERT_GT(ThrowAt(astray, hero->GetPosition() + b2Vec2(10, 6)), 0);
    int ticks = 0;
    while (stage.InWorld(astray) && ticks < 1000) {
        stage.Tick();
        ++ticks;
    }
    EXPECT_FALSE(stage.InWorld(astray));
    EXPECT_LE(ticks, RDItemThrown::FLIGHT_LIMIT + 1);
    EXPECT_EQ(stage.Played("rock_hit_metal") + stage.Played("rock_hit"), 1);  // it never broke
}

}  // namespace
