// Guns and bullets on real fighters in a stepped world.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "items/weapons/RDItemGun.h"
#include "items/weapons/RDItemGunBullet.h"
#include "items/weapons/RDItemSniper.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"
#include "tests/items/ArmedHero.h"
#include "tests/support/ItemStage.h"

namespace {

class Guns : public ArmedHero {
protected:
    // Punches with the right hand toward the point; ticks until the attack is over.
    void Shoot(b2Vec2 target, AttackTypeEnum hand = ATTACK_RIGHT_HAND) {
        ASSERT_TRUE(stage.Punch(hero, hand, target));
        stage.TickUntilAttackEnds(hero);
    }
    // Ticks until the hero's bullet is gone (at most limit).
    void TickUntilNoBullet(int limit = 120) {
        for (int i = 0; i < limit && !stage.ItemsOf<RDItemGunBullet>().empty(); ++i) stage.Tick();
    }
    b2Vec2 Ahead(float dx, float dy = 2) { return hero->GetPosition() + b2Vec2(dx, dy); }
};

// The bullet passes a fighter of the shooter's own group, hits the nearest fighter on its
// line once with power + the strength at the shot (not at the hit), and stops there.
TEST_F(Guns, APistolShotHitsTheFirstFighterOnItsLineOnceWithTheStrengthAtTheShot) {
    Ragdoll* mate = stage.AddTeammate(hero, 10);
    Ragdoll* near = stage.AddFighter(20);
    Ragdoll* far = stage.AddFighter(26);
    stage.Tick(20);
    auto* gun = stage.Give<RDItemGun>(hero);
    stage.Tick(10);
    const float strength = hero->GetBone()->GetStrength();
    ASSERT_TRUE(stage.Punch(hero, ATTACK_RIGHT_HAND, Ahead(12)));
    RDItemGunBullet* bullet = nullptr;
    for (int i = 0; i < 40 && !bullet; ++i) {
        stage.Tick();
        auto bullets = stage.ItemsOf<RDItemGunBullet>();
        if (!bullets.empty()) bullet = bullets[0];
    }
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->owner, hero);
    EXPECT_EQ(bullet->power, 100);
    EXPECT_EQ(gun->uses, 0);
    EXPECT_EQ(stage.Played("gun_shot"), 1);
    hero->GetBone()->SetStrength(strength + 500);  // too late for the bullet in flight
    TickUntilNoBullet();

    auto hits = stage.HitsOn(near);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].damage, 100 + strength);
    EXPECT_EQ(hits[0].hurting, 240);
    EXPECT_EQ(hits[0].source, static_cast<RDItem*>(bullet));
    EXPECT_TRUE(stage.HitsOn(far).empty());
    EXPECT_TRUE(stage.HitsOn(mate).empty());
}

// A gun with three uses fires once per swing, then fades out of the hand in about 10
// frames; a swing that only stabs still fires the pistol once.
TEST_F(Guns, ThreeUsesFireThreeBulletsInThreeSwingsThenTheGunFadesOut) {
    auto* gun = stage.Give<RDItemGun>(hero);
    gun->uses = 3;
    stage.Tick(10);
    for (int swing = 1; swing <= 3; ++swing) {
        ASSERT_TRUE(stage.Punch(hero, ATTACK_RIGHT_HAND, Ahead(12)));
        int spentAt = -1, tick = 0;
        for (; tick < 80 && hero->GetUsingItem(BODY_RIGHT_HAND_BOX) == gun; ++tick) {
            stage.Tick();
            if (spentAt < 0 && gun->uses == 0) spentAt = tick;
            if (swing < 3 && !hero->GetBone()->IsAttacking()) break;
        }
        EXPECT_EQ(stage.Played("gun_shot"), swing);
        if (swing < 3) {
            EXPECT_EQ(gun->uses, 3 - swing);
            EXPECT_EQ(gun->alpha, 1);
            stage.Tick(10);
        } else {
            // Spent by the third shot, it fades out of the hand in about 10 frames.
            ASSERT_GE(spentAt, 0);
            EXPECT_NEAR(tick - spentAt, 10, 1);
            EXPECT_EQ(hero->GetUsingItem(BODY_RIGHT_HAND_BOX), nullptr);
        }
    }
}

// The pistol fires as soon as its turn toward the aim is over once it has stabbed
// someone; the rifle fires only when the punch has reached its target. The stabbed fighter
// is hit once by the gun, never by its bullet.
TEST_F(Guns, ThePistolFiresOnAStabOnceTurnedTheSniperWhenThePunchArrives) {
    for (bool sniper : {false, true}) {
        ItemStage s;
        s.Floor();
        Ragdoll* shooter = s.AddFighter(0);
        Ragdoll* close = s.AddFighter(4);
        s.Tick(30);
        RDItemGun* gun = sniper ? s.Give<RDItemSniper>(shooter) : s.Give<RDItemGun>(shooter);
        s.Tick(10);
        RDBone* bone = shooter->GetBone();
        ASSERT_TRUE(s.Punch(shooter, ATTACK_RIGHT_HAND, shooter->GetPosition() + b2Vec2(20, 1)));
        int turnedAt = -1, shotAt = -1;
        bool reachedAtShot = false, stabbedAtShot = false;
        for (int i = 0; i < 60 && shotAt < 0; ++i) {
            s.Tick();
            if (turnedAt < 0 && gun->turnTime <= 0) turnedAt = i;
            if (gun->uses == 0) {
                shotAt = i;
                reachedAtShot = bone->IsReachAttackTarget();
                stabbedAtShot = !gun->hitBones.empty();
            }
        }
        ASSERT_GE(shotAt, 0) << sniper;
        EXPECT_TRUE(stabbedAtShot) << sniper;
        if (sniper) {
            EXPECT_TRUE(reachedAtShot);
        } else {
            EXPECT_EQ(shotAt, turnedAt);
        }
        for (int i = 0; i < 120 && !s.ItemsOf<RDItemGunBullet>().empty(); ++i) s.Tick();
        auto onClose = s.HitsOn(close);
        ASSERT_EQ(onClose.size(), 1u) << sniper;
        EXPECT_EQ(onClose[0].source, static_cast<RDItem*>(gun)) << sniper;
        EXPECT_EQ(onClose[0].hurting, 240) << sniper;
    }
}

// A sniper bullet crosses the arena: it passes through three fighters and hits each once,
// with hurting time 300 and a push along its flight, and lives 50 world ticks.
TEST_F(Guns, ASniperBulletCrossesTheArenaHittingEveryFighterOnItsLineOnce) {
    Ragdoll* victims[3] = {stage.AddFighter(30), stage.AddFighter(60), stage.AddFighter(90)};
    stage.Tick(20);
    stage.Give<RDItemSniper>(hero);
    stage.Tick(10);
    const float strength = hero->GetBone()->GetStrength();
    ASSERT_TRUE(stage.Punch(hero, ATTACK_RIGHT_HAND, Ahead(100, 1.5f)));
    RDItemSniperBullet* bullet = nullptr;
    for (int i = 0; i < 60 && !bullet; ++i) {
        stage.Tick();
        auto bullets = stage.ItemsOf<RDItemSniperBullet>();
        if (!bullets.empty()) bullet = bullets[0];
    }
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(stage.Played("sniper_shot"), 1);
    const b2Vec2 start = bullet->startPosition;
    float travelled = 0;
    int frames = 0;
    while (stage.InWorld(bullet) && frames < 80) {
        travelled = (bullet->GetPosition() - start).Length();
        stage.Tick();
        ++frames;
    }
    EXPECT_NEAR(frames, 51, 1);
    EXPECT_GT(travelled, 140);  // 3 units a tick for 50 ticks
    for (Ragdoll* v : victims) {
        auto hits = stage.HitsOn(v);
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].damage, 200 + strength);
        EXPECT_EQ(hits[0].hurting, 300);
        EXPECT_GT(hits[0].direction.x, 0.9f);
    }
}

// A bullet fades over its last 10 ticks; the muzzle flash stays where the shot was fired
// and fades over the last 10 of its 15.
TEST_F(Guns, ABulletFadesOverItsLastTenTicksAndItsFlashStaysAtTheMuzzle) {
    auto* bullet = new RDItemGunBullet(hero, &stage.physics, hero->GetPosition() + b2Vec2(3, 3), b2Vec2(1, 0));
    stage.ragdolls->AddItem(bullet);
    const b2Vec2 flash = bullet->flashSprite->position;
    EXPECT_NEAR(flash.x, hero->GetPosition().x + 3 + 0.5f + 2.5f, 1e-4f);
    for (int tick = 1; stage.InWorld(bullet) && tick < 80; ++tick) {
        stage.Tick();
        if (!stage.InWorld(bullet)) break;
        EXPECT_EQ(bullet->flashSprite->position, flash);
        EXPECT_NEAR(bullet->alpha, std::fmin(1.0f, std::fmax(0.0f, (50 - tick) / 10.0f)), 1e-4f) << tick;
        EXPECT_NEAR(bullet->flashTime, 15 - tick, 1e-4f) << tick;
    }
    EXPECT_FALSE(stage.InWorld(bullet));
}

// Held in the left hand box the gun is drawn mirrored top-bottom and its bullets leave
// from the mirrored muzzle.
TEST_F(Guns, AGunInTheLeftHandIsMirroredAndFiresFromTheMirroredMuzzle) {
    auto* gun = stage.Give<RDItemGun>(hero, BODY_LEFT_HAND_BOX);
    stage.Tick(10);
    ASSERT_TRUE(stage.Punch(hero, ATTACK_LEFT_HAND, Ahead(12)));
    for (int i = 0; i < 40 && stage.ItemsOf<RDItemGunBullet>().empty(); ++i) stage.Tick();
    auto bullets = stage.ItemsOf<RDItemGunBullet>();
    ASSERT_EQ(bullets.size(), 1u);
    // The gun has not moved since the shot, earlier in this frame.
    const b2Vec2 mirrored(gun->muzzleOffset.x, -gun->muzzleOffset.y);
    const b2Vec2 muzzle =
        gun->body->GetPosition() + GameUtility::RotateVector(mirrored, GameUtility::VecToRot(gun->aimDirection));
    EXPECT_LT((bullets[0]->startPosition - muzzle).Length(), 1e-4f);
    stage.DrawFrame();
    EXPECT_EQ(gun->sprite->flip, FLIP_Y);
}

// Fighters leave while bullets fly: a pistol bullet locked on a fighter that leaves
// vanishes at once; a sniper bullet forgets the one it was about to pass and hits the next;
// a bullet whose shooter has left flies on and hits with the strength it had at the shot.
TEST_F(Guns, BulletsOutliveTheFightersThatLeaveTheWorldMidFlight) {
    const float strength = hero->GetBone()->GetStrength();
    auto fire = [&](float x) {
        stage.Tick(10);
        EXPECT_TRUE(stage.Punch(hero, ATTACK_RIGHT_HAND, Ahead(x)));
        for (int i = 0; i < 60 && stage.ItemsOf<RDItemGunBullet>().empty(); ++i) stage.Tick();
        auto bullets = stage.ItemsOf<RDItemGunBullet>();
        EXPECT_EQ(bullets.size(), 1u);
        return bullets.empty() ? nullptr : bullets[0];
    };
    auto leave = [&](Ragdoll* r) {
        r->ForceDead(0);
        stage.Tick();  // the world lets it go at the start of the frame
        const auto& all = stage.ragdolls->GetAllRagdolls();
        EXPECT_EQ(std::find(all.begin(), all.end(), r), all.end());
    };

    Ragdoll* target = stage.AddFighter(20);
    stage.Tick(20);
    stage.Give<RDItemGun>(hero);
    RDItemGunBullet* bullet = fire(12);
    ASSERT_NE(bullet, nullptr);
    for (int i = 0; i < 20 && !bullet->target; ++i) stage.Tick();
    ASSERT_NE(bullet->target, nullptr);  // locked on, not yet hit
    leave(target);
    EXPECT_FALSE(stage.InWorld(bullet));
    stage.TickUntilAttackEnds(hero);

    Ragdoll* first = stage.AddFighter(20);
    Ragdoll* second = stage.AddFighter(32);
    stage.Tick(20);
    stage.Give<RDItemSniper>(hero);
    auto* sniper = static_cast<RDItemSniperBullet*>(fire(12));
    ASSERT_NE(sniper, nullptr);
    for (int i = 0; i < 20 && sniper->pendingBones.empty(); ++i) stage.Tick();
    ASSERT_EQ(sniper->pendingBones.size(), 1u);
    const RDBone* gone = first->GetBone();  // compared only once it has left
    ASSERT_EQ(sniper->pendingBones[0], gone);
    leave(first);
    const auto& pending = sniper->pendingBones;
    EXPECT_EQ(std::find(pending.begin(), pending.end(), gone), pending.end());
    EXPECT_EQ(pending.size(), sniper->pendingBodies.size());
    EXPECT_EQ(pending.size(), sniper->pendingPoints.size());
    ASSERT_TRUE(stage.InWorld(sniper));
    leave(hero);  // the shooter goes too
    EXPECT_EQ(sniper->owner, nullptr);
    for (int i = 0; i < 60 && stage.InWorld(sniper); ++i) stage.Tick();
    auto hits = stage.HitsOn(second);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].damage, 200 + strength);
}

}  // namespace
