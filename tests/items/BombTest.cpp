// The plain, frozen and blast bombs thrown by a real fighter in a stepped world.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "items/effects/RDExploreEffect.h"
#include "items/thrown/RDItemBomb.h"
#include "items/thrown/RDItemBombBlash.h"
#include "items/thrown/RDItemBombFrozen.h"
#include "tests/support/ItemStage.h"

namespace {

class Bombs : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(stage.started); }
    void Hero(float x = 0, float groundY = 0) {
        hero = stage.AddFighter(x, groundY);
        stage.Tick(30);
    }
    // The bomb in the hero's right hand, thrown toward the point; ticks until it burst (at
    // most 120). False when it did not.
    bool ThrowUntilBurst(RDItemBomb* bomb, b2Vec2 target) {
        stage.Tick(5);
        if (!stage.Punch(hero, ATTACK_RIGHT_HAND, target)) return false;
        for (int tick = 0; tick < 120 && !bomb->exploded; ++tick) stage.Tick();
        return bomb->exploded;
    }
    // Moves the fighter so that its position is the point, standing still.
    void Place(Ragdoll* fighter, b2Vec2 at) {
        fighter->GetBone()->Teleport(at);
        fighter->GetBone()->Teleport(2 * at - fighter->GetPosition());
    }
    static bool Finite(Ragdoll* r) {
        for (int part = BODY_HEAD; part <= BODY_RIGHT_SHOE; ++part) {
            b2Body* b = r->GetBody(static_cast<BodyTypeEnum>(part));
            if (b && !(std::isfinite(b->GetLinearVelocity().x) && std::isfinite(b->GetLinearVelocity().y)))
                return false;
        }
        return true;
    }

    ItemStage stage;
    Ragdoll* hero = nullptr;
};

TEST_F(Bombs, APlainBombPassesAPlatformBurstsBelowAndHitsWhoWalksIntoItOnce) {
    stage.Floor();
    stage.Platform(12, -10, 10, true);
    Hero(0, 12);
    Ragdoll* victim = stage.AddFighter(30);
    stage.Tick(20);
    auto* bomb = stage.Give<RDItemBomb>(hero);
    const float strength = hero->GetBone()->GetStrength();
    ASSERT_TRUE(ThrowUntilBurst(bomb, hero->GetPosition() + b2Vec2(4, -14)));
    hero->GetBone()->SetStrength(strength + 400);  // after the throw: does not count
    EXPECT_LT(bomb->GetPosition().y, 3);           // on the floor, under the platform
    EXPECT_EQ(bomb->body->GetType(), b2_staticBody);
    EXPECT_TRUE(bomb->burst->active);
    EXPECT_EQ(stage.Played("explosion"), 1);
    EXPECT_EQ(stage.WordsOf(SOUND_TEXT_EXPLORE), 1);
    EXPECT_EQ(stage.WordsOf(SOUND_TEXT_THROW), 1);
    EXPECT_TRUE(stage.HitsOn(victim).empty());

    // The victim steps into the circle while the burst plays: hit once, along the bomb's
    // last movement (down and right), with the strength of the throw.
    const b2Vec2 at = bomb->GetPosition();
    for (int tick = 0; tick < 10; ++tick) {
        Place(victim, at + b2Vec2(0, 3.5f));
        Place(hero, at + b2Vec2(0.5f, 3.5f));
        stage.Tick();
    }
    auto hits = stage.HitsOn(victim);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].damage, 220 + strength);
    EXPECT_EQ(hits[0].hurting, 60);
    EXPECT_LT(hits[0].direction.y, -0.5f);
    EXPECT_NEAR(hits[0].direction.Length(), 1, 1e-4f);
    EXPECT_TRUE(stage.HitsOn(hero).empty());  // the thrower's group never touches it

    int gone = 0;
    while (stage.InWorld(bomb) && gone < 100) {
        stage.Tick();
        ++gone;
    }
    EXPECT_LT(gone, 45);  // with the orange burst
    EXPECT_EQ(stage.HitsOn(victim).size(), 1u);
}

TEST_F(Bombs, AFrozenBombHitsThenFreezesFor300TicksWithTheVictimsOwnHurtingTime) {
    stage.Floor();
    Hero();
    Ragdoll* victim = stage.AddFighter(14);
    victim->GetBone()->SetHurtingTimeBase(33);
    stage.Tick(20);
    auto* bomb = stage.Give<RDItemBombFrozen>(hero);
    ASSERT_TRUE(ThrowUntilBurst(bomb, hero->GetPosition() + b2Vec2(8, -6)));
    EXPECT_EQ(stage.Played("frozen"), 1);
    auto hits = stage.HitsOn(victim);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_FALSE(hits[0].frozen);  // the hit first, then the ice
    EXPECT_EQ(hits[0].hurting, 33);
    EXPECT_EQ(hits[0].direction, b2Vec2(0, 0));
    EXPECT_EQ(hits[0].body, victim->GetBody(BODY_HIP));
    EXPECT_EQ(hits[0].source, static_cast<RDItem*>(bomb));
    EXPECT_TRUE(victim->GetBone()->IsFrozen());
    EXPECT_NEAR(victim->GetBone()->frozenTime, 300, 1.5f);
    EXPECT_TRUE(stage.HitsOn(hero).empty());
    // It lives on while its flash and its cyan burst last, and hits nobody twice.
    int gone = 0;
    while (stage.InWorld(bomb) && gone < 100) {
        stage.Tick();
        ++gone;
    }
    EXPECT_GT(gone, 30);
    EXPECT_LT(gone, 50);
    EXPECT_EQ(stage.HitsOn(victim).size(), 1u);
}

TEST_F(Bombs, ABlastReachesJustUnder25UnitsAndWhoeverEntersLaterOnce) {
    stage.Floor();
    Hero();
    Ragdoll* inside = stage.AddFighter(-30);
    Ragdoll* outside = stage.AddFighter(40);
    Ragdoll* onTop = stage.AddFighter(60);
    stage.Tick(20);
    auto* bomb = stage.Give<RDItemBombBlash>(hero);
    const float strength = hero->GetBone()->GetStrength();
    ASSERT_TRUE(ThrowUntilBurst(bomb, hero->GetPosition() + b2Vec2(8, -6)));
    EXPECT_EQ(stage.Played("blast"), 1);
    EXPECT_EQ(bomb->burst, nullptr);

    // Held still (the world does not step) at exact distances from the burst.
    stage.physics.SetEnable(false);
    const b2Vec2 at = bomb->GetPosition();
    Place(inside, at + b2Vec2(-24.9f, 0));
    Place(outside, at + b2Vec2(25.0f, 0));
    Place(hero, at + b2Vec2(2, 0));
    stage.Tick();
    ASSERT_EQ(stage.HitsOn(inside).size(), 1u);
    EXPECT_TRUE(stage.HitsOn(outside).empty());
    EXPECT_TRUE(stage.HitsOn(hero).empty());
    const auto hit = stage.HitsOn(inside)[0];
    EXPECT_EQ(hit.damage, 160 + strength);
    EXPECT_EQ(hit.hurting, 60);
    EXPECT_EQ(hit.body, inside->GetBody(BODY_CHEST));
    EXPECT_NEAR(hit.direction.x, -1, 1e-4f);

    Place(outside, at + b2Vec2(24.5f, 0));  // steps in while the flash lasts
    stage.Tick();
    EXPECT_EQ(stage.HitsOn(outside).size(), 1u);
    // One right on the bomb: no direction to push along.
    Place(onTop, at);
    B2Compat::SetTransform(bomb->body, onTop->GetPosition(), 0);
    stage.Tick();
    ASSERT_EQ(stage.HitsOn(onTop).size(), 1u);
    EXPECT_EQ(stage.HitsOn(onTop)[0].direction, b2Vec2(0, 0));
    stage.physics.SetEnable(true);
    int gone = 0;
    while (stage.InWorld(bomb) && gone < 100) {
        stage.Tick();
        ++gone;
    }
    EXPECT_LT(gone, 15);  // as long as the red flash
    EXPECT_EQ(stage.HitsOn(inside).size(), 1u);
    EXPECT_EQ(stage.HitsOn(outside).size(), 1u);
    EXPECT_TRUE(Finite(onTop));
    EXPECT_TRUE(Finite(inside));
}

TEST_F(Bombs, LyingBombsFadeHeldOnesDoNotAndAStrayOneDiesInTime) {
    stage.Floor(0, -6, 6);
    Hero();
    std::unique_ptr<RDItemBomb> made[] = {std::unique_ptr<RDItemBomb>(stage.Make<RDItemBomb>(2)),
                                          std::unique_ptr<RDItemBomb>(stage.Make<RDItemBombFrozen>(2)),
                                          std::unique_ptr<RDItemBomb>(stage.Make<RDItemBombBlash>(2))};
    const float offsets[] = {0.85f, 0.4f, 0.4f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(made[i]->IsThrowItem());
        EXPECT_NEAR(made[i]->GetGravityOffset(10), offsets[i], 1e-5f);
        EXPECT_TRUE(made[i]->QueryAABB(made[i]->GetPosition() + b2Vec2(1.5f, 0), b2Vec2(0.6f, 0.6f)));
        EXPECT_FALSE(made[i]->QueryAABB(made[i]->GetPosition() + b2Vec2(1.7f, 0), b2Vec2(0.6f, 0.6f)));
    }
    for (auto& m : made) m.reset();

    auto* lying = stage.Lay<RDItemBomb>(3);
    lying->SetAppearTime(20);
    int gone = 0;
    while (stage.InWorld(lying) && gone < 200) {
        stage.Tick();
        ++gone;
    }
    EXPECT_NEAR(gone, 20 + 100, 2);

    auto* held = stage.Give<RDItemBomb>(hero);
    held->SetAppearTime(0);
    stage.Tick(150);
    EXPECT_EQ(held->alpha, 1);
    EXPECT_EQ(hero->GetUsingItem(BODY_RIGHT_HAND_BOX), held);
    // Thrown off the ledge, it touches nothing and does not fall for ever.
    ASSERT_TRUE(stage.Punch(hero, ATTACK_RIGHT_HAND, hero->GetPosition() + b2Vec2(10, 6)));
    int ticks = 0;
    while (hero->GetUsingItem(BODY_RIGHT_HAND_BOX) == held || (stage.InWorld(held) && ticks < 1000)) {
        stage.Tick();
        ++ticks;
    }
    EXPECT_FALSE(stage.InWorld(held));
    EXPECT_LE(ticks, RDItemThrown::FLIGHT_LIMIT + 40);
    EXPECT_EQ(stage.Played("explosion"), 0);
}

}  // namespace
