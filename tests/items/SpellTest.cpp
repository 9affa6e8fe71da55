// The fire, air and lightning items on real fighters in a stepped world.
#include <cmath>

#include <gtest/gtest.h>

#include "items/abilities/RDItemAir.h"
#include "items/abilities/RDItemFire.h"
#include "items/abilities/RDItemLightning.h"
#include "items/effects/FireItemAura.h"
#include "items/effects/RDExploreEffect.h"
#include "tests/items/ArmedHero.h"
#include "tests/support/ItemStage.h"

namespace {

class Spells : public ArmedHero {
protected:
    // Punches with the right hand toward the point until the item has left the hand.
    template <class Item>
    int Release(Item* item, b2Vec2 target) {
        EXPECT_TRUE(stage.Punch(hero, ATTACK_RIGHT_HAND, target));
        int n = 0;
        while (!item->released && n < 60) {
            stage.Tick();
            ++n;
        }
        EXPECT_TRUE(item->released);
        return n;
    }
    b2Vec2 Ahead(float dx, float dy) { return hero->GetPosition() + b2Vec2(dx, dy); }
};

// Thrown into empty space a fireball flies 100 world ticks at 1.6 units a tick and
// vanishes without a burst.
TEST_F(Spells, AFireballIntoEmptySpaceFliesOneHundredTicksAndVanishes) {
    auto* fire = stage.Give<RDItemFire>(hero);
    stage.Tick(5);
    Release(fire, Ahead(30, 12));
    EXPECT_EQ(stage.Played("throw_fire"), 1);
    EXPECT_TRUE(fire->aura->flying);
    const b2Vec2 from = fire->GetPosition();
    int frames = 0;
    b2Vec2 last = from;
    bool exploded = false;
    while (stage.InWorld(fire) && frames < 200) {
        last = fire->GetPosition();
        exploded = exploded || fire->exploded;
        stage.Tick();
        ++frames;
    }
    EXPECT_NEAR(frames, 100, 1);
    EXPECT_NEAR((last - from).Length(), 1.6f * 99, 2);
    EXPECT_FALSE(exploded);
    EXPECT_EQ(stage.Played("explosion"), 0);
}

// A fireball bursts on the first fighter it meets, hits it once (power + the strength at
// the throw, stun 120, pushed along the flight), and stays there until the burst is over.
TEST_F(Spells, AFireballBurstsOnTheFirstFighterItMeetsAndHitsItOnce) {
    Ragdoll* victim = stage.AddFighter(25);
    Ragdoll* behind = stage.AddFighter(45);
    stage.Tick(20);
    auto* fire = stage.Give<RDItemFire>(hero);
    stage.Tick(5);
    const float strength = hero->GetBone()->GetStrength();
    Release(fire, Ahead(30, 1.5f));
    hero->GetBone()->SetStrength(strength + 300);
    b2Vec2 burstAt(0, 0);
    float victimAtBurst = 0;
    bool exploded = false;
    for (int frames = 0; stage.InWorld(fire) && frames < 200; ++frames) {
        if (fire->exploded && !exploded) {
            burstAt = fire->GetPosition();
            victimAtBurst = victim->GetPosition().x;
        }
        exploded = exploded || fire->exploded;
        if (exploded) {
            EXPECT_EQ(fire->GetPosition(), burstAt);
        }
        stage.Tick();
    }
    ASSERT_TRUE(exploded);
    EXPECT_EQ(stage.Played("explosion"), 1);
    EXPECT_EQ(stage.WordsOf(SOUND_TEXT_EXPLORE), 1);
    EXPECT_LT(std::fabs(burstAt.x - victimAtBurst), 6);
    auto hits = stage.HitsOn(victim);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].damage, 280 + strength);
    EXPECT_EQ(hits[0].hurting, 120);
    EXPECT_GT(hits[0].direction.x, 0.9f);
    EXPECT_TRUE(stage.HitsOn(behind).empty());
}

// A fireball thrown at the ground bursts there; a fighter beside it is not hit unless its
// bodies touch the radius-1 circle.
TEST_F(Spells, AFireballThrownAtTheGroundBurstsThere) {
    Ragdoll* beside = stage.AddFighter(18);
    stage.Tick(20);
    auto* fire = stage.Give<RDItemFire>(hero);
    stage.Tick(5);
    Release(fire, Ahead(10, -6));
    for (int i = 0; i < 30 && !fire->exploded; ++i) stage.Tick();
    ASSERT_TRUE(fire->exploded);
    EXPECT_LT(fire->GetPosition().y, 1.2f);
    EXPECT_TRUE(fire->burst->IsActive());
    stage.Tick(60);
    EXPECT_FALSE(stage.InWorld(fire));
    EXPECT_TRUE(stage.HitsOn(beside).empty());
}

// The wind cone pushes the fighters it sweeps away along the wind; each takes damage once
// and harmless hits on every later frame of contact.
TEST_F(Spells, TheAirConePushesFightersAwayDamagingEachOnce) {
    Ragdoll* a = stage.AddFighter(14);
    Ragdoll* b = stage.AddFighter(24);
    Ragdoll* mate = stage.AddTeammate(hero, 7);
    stage.Tick(20);
    auto* air = stage.Give<RDItemAir>(hero);
    stage.Tick(5);
    const float strength = hero->GetBone()->GetStrength();
    const float startA = a->GetPosition().x, startB = b->GetPosition().x;
    Release(air, Ahead(40, 1.5f));
    EXPECT_EQ(stage.Played("throw_air"), 1);
    int frames = 0;
    while (stage.InWorld(air) && frames < 200) {
        stage.Tick();
        ++frames;
    }
    EXPECT_NEAR(frames, 70 / 0.9f, 2);
    for (Ragdoll* v : {a, b}) {
        auto hits = stage.HitsOn(v);
        ASSERT_GT(hits.size(), 1u);
        EXPECT_EQ(hits[0].damage, 220 + strength);
        for (size_t i = 1; i < hits.size(); ++i) EXPECT_EQ(hits[i].damage, 0);
    }
    EXPECT_GT(a->GetPosition().x - startA, 15);
    EXPECT_GT(b->GetPosition().x - startB, 15);
    EXPECT_EQ(stage.WordsOf(SOUND_TEXT_WIND), 2);
    EXPECT_TRUE(stage.HitsOn(mate).empty());
}

// A lightning strike stands at the point the punch aims at for 70 world ticks: its own
// frame hits nobody, then every fighter body in its circle is hit every frame, full
// damage once per fighter and stuns of 150 after that.
TEST_F(Spells, ALightningStrikeHitsTheFightersInItsCircleEveryFrame) {
    Ragdoll* inside = stage.AddFighter(12);
    Ragdoll* outside = stage.AddFighter(30);
    stage.Tick(20);
    auto* bolt = stage.Give<RDItemLightning>(hero);
    stage.Tick(5);
    const float strength = hero->GetBone()->GetStrength();
    const b2Vec2 target = inside->GetPosition() + b2Vec2(0, 1);
    Release(bolt, target);
    EXPECT_EQ(stage.Played("throw_lightning"), 1);
    EXPECT_EQ(stage.WordsOf(SOUND_TEXT_LIGHTNING), 1);
    EXPECT_EQ(bolt->target, hero->GetBone()->GetAttackTarget());
    EXPECT_EQ(bolt->GetPosition(), bolt->target);
    EXPECT_TRUE(stage.HitsOn(inside).empty());  // the strike's own frame
    int frames = 0;
    while (stage.InWorld(bolt) && frames < 200) {
        // The bolt starts at the thrower's hand.
        EXPECT_EQ(bolt->position, hero->GetBody(BODY_RIGHT_HAND_BOX)->GetPosition());
        stage.Tick();
        ++frames;
    }
    EXPECT_NEAR(frames, 70, 1);
    auto hits = stage.HitsOn(inside);
    ASSERT_GT(hits.size(), 60u);
    EXPECT_EQ(hits[0].damage, 320 + strength);
    int damaging = 0;
    for (const auto& h : hits) {
        damaging += h.damage > 0;
        EXPECT_EQ(h.hurting, 150);
    }
    EXPECT_EQ(damaging, 1);
    EXPECT_TRUE(stage.HitsOn(outside).empty());
}

// The strike keeps no body of the thrower: a thrower who leaves the world mid-strike
// only clears the owner; the bolt then starts at the strike and it fades like a lying
// item while it lasts.
TEST_F(Spells, AThrowerLeavingMidStrikeIsForgotten) {
    stage.AddFighter(12);
    stage.Tick(20);
    auto* bolt = stage.Give<RDItemLightning>(hero);
    stage.Tick(5);
    bolt->SetAppearTime(0);
    Release(bolt, hero->GetPosition() + b2Vec2(12, 1));
    stage.Tick(5);
    hero->ForceDead(0);
    stage.Tick(3);
    EXPECT_EQ(bolt->owner, nullptr);
    ASSERT_TRUE(stage.InWorld(bolt));
    EXPECT_EQ(bolt->position, bolt->GetPosition());
    EXPECT_LT(bolt->alpha, 1);
    stage.Tick(80);
    EXPECT_FALSE(stage.InWorld(bolt));
}

// A spell item given into a hand (as the fire and lightning skills do) works like one
// picked up: punched up from the ground, the fireball is thrown the same way.
TEST_F(Spells, ASpellItemPickedUpIsThrownLikeOneGivenIntoTheHand) {
    hero->SetPickupItemAbility(true, true);
    auto* fire = stage.Lay<RDItemFire>(3, 1);
    stage.Tick(30);
    ASSERT_TRUE(stage.Punch(hero, ATTACK_RIGHT_HAND, fire->GetPosition()));
    for (int i = 0; i < 30 && fire->owner != hero; ++i) stage.Tick();
    ASSERT_EQ(fire->owner, hero);
    EXPECT_FALSE(fire->IsUsable());
    stage.TickUntilAttackEnds(hero);
    stage.Tick(10);
    EXPECT_EQ(hero->GetUsingItem(BODY_RIGHT_HAND_BOX), fire);
    EXPECT_FALSE(fire->released);
    Release(fire, Ahead(30, 12));
    EXPECT_TRUE(stage.InWorld(fire));
}

}  // namespace
