// What a fighter's states leave in the world: the burst in which a beaten fighter vanishes,
// blood from blade wounds, lightning over a zapped fighter and the ice crust of a frozen
// one, fed by real hits through the ragdoll world.
#include <array>
#include <cmath>

#include <gtest/gtest.h>

#include "items/abilities/RDItemLightning.h"
#include "items/effects/ElectricShock.h"
#include "items/effects/FrozenAura.h"
#include "items/effects/RDBleedingEffect.h"
#include "items/effects/RDDisapearEffect.h"
#include "items/weapons/RDItemHammer.h"
#include "items/weapons/RDItemSword.h"
#include "items/worldplugins/RDWPBleedingEffect.h"
#include "items/worldplugins/RDWPDeadEffect.h"
#include "items/worldplugins/RDWPFrozenEffect.h"
#include "items/worldplugins/RDWPZapEffect.h"
#include "physics/control/SpeedForce.h"
#include "shell/GameGlobals.h"
#include "tests/support/FighterDoubles.h"
#include "tests/support/ItemStage.h"

namespace {

// An item of a given type and nothing else: the source a hit names.
class SourceItem : public RDItem {
public:
    explicit SourceItem(RDItemTypeEnum t, bool isStab = false) : stab(isStab) { type = t; }
    bool IsStabItem() override { return stab; }
    bool stab;
};

class FighterStates : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(stage.started);
        stage.Floor();
        stage.ragdolls->AddRDWorldPlugin(dead = new RDWPDeadEffect());
        stage.ragdolls->AddRDWorldPlugin(bleeding = new RDWPBleedingEffect());
        stage.ragdolls->AddRDWorldPlugin(zap = new RDWPZapEffect());
        stage.ragdolls->AddRDWorldPlugin(frozen = new RDWPFrozenEffect());
        hero = stage.AddFighter(-4);
        victim = stage.AddStill(4, 0, 5000);
        stage.Tick(20);
    }
    // A hit applied by the victim's body, as a weapon applies it.
    void HitVictim(b2Body* body, float damage, const b2Vec2& direction, HitType type, void* source) {
        victim->GetBone()->BeAttacked(body, damage, 20, direction, type, source);
    }
    // A punch of the hero's right hand at the victim's chest, ticked until the victim is hit.
    HitRecorder::Hit PunchVictim(HitType type) {
        const size_t before = stage.HitsOn(victim, type).size();
        EXPECT_TRUE(stage.Punch(hero, ATTACK_RIGHT_HAND, victim->GetBone()->GetBodyPartPosition(BODY_CHEST)));
        for (int i = 0; i < 60 && stage.HitsOn(victim, type).size() == before; ++i) stage.Tick();
        const auto hits = stage.HitsOn(victim, type);
        EXPECT_GT(hits.size(), before);
        return hits.empty() ? HitRecorder::Hit{} : hits.back();
    }
    // Draw calls of one picture in the frame just drawn.
    int Draws(const char* image) {
        const unsigned texture = stage.Image(image)->textureId;
        int n = 0;
        for (const auto* d : stage.Log()->Draws()) n += d->texture == texture;
        return n;
    }
    void DrawOn(Ragdoll* r) {
        stage.Camera()->position = r->GetPosition();
        stage.Camera()->UpdateCamera();
        stage.DrawFrame();
    }
    static int LiveDrops(const RDBleedingEffect* b) {
        int n = 0;
        for (const StructBlood& d : b->drops) n += d.life > 0;
        return n;
    }

    ItemStage stage;
    RDWPDeadEffect* dead = nullptr;
    RDWPBleedingEffect* bleeding = nullptr;
    RDWPZapEffect* zap = nullptr;
    RDWPFrozenEffect* frozen = nullptr;
    Ragdoll* hero = nullptr;
    Ragdoll* victim = nullptr;
};

// ---------------- The vanishing burst ----------------

TEST_F(FighterStates, ABeatenFighterVanishesInABurstOfSixParticlesAndSmoke) {
    victim->GetBone()->SetHealth(20);
    PunchVictim(HIT_BODY);
    ASSERT_FALSE(victim->IsAlive());
    b2Vec2 last = victim->GetPosition();
    int ticks = 0;
    while (stage.ragdolls->GetAllRagdolls().size() == 2 && ticks < 100) {
        last = victim->GetPosition();
        stage.Tick();
        ++ticks;
    }
    ASSERT_EQ(stage.ragdolls->GetAllRagdolls().size(), 1u) << "the beaten fighter stays";
    EXPECT_EQ(stage.Played("gone"), 1);
    ASSERT_EQ(dead->bursts.size(), 1u);
    const RDDisapearEffect* burst = dead->bursts[0];
    EXPECT_TRUE(burst->IsActive());
    EXPECT_LT((burst->origin - last).Length(), 0.5f);  // where the fighter lay
    EXPECT_EQ(burst->smoke.position, burst->origin);

    // Each particle keeps to its own sixth of the circle: its direction less 60 degrees per
    // place lies within one 120-degree window for all six.
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < RDDisapearEffect::PARTICLES; ++i) {
        const b2Vec2 v = burst->particles[static_cast<size_t>(i)].velocity;
        const float first = std::atan2(burst->particles[0].velocity.y, burst->particles[0].velocity.x);
        const float turn = std::remainder(std::atan2(v.y, v.x) - first - 1.0472f * static_cast<float>(i), 6.2832f);
        lowest = std::fmin(lowest, turn);
        highest = std::fmax(highest, turn);
    }
    EXPECT_LE(highest - lowest, 2.0944f + 0.1f);
    stage.Tick(30);
    for (const StructDisapearParticle& p : burst->particles) EXPECT_GT((p.position - burst->origin).Length(), 1);
    DrawOn(hero);
    EXPECT_EQ(Draws("game_images/rdworld/particle"), 6);
    EXPECT_EQ(Draws("game_images/rdworld/smoke"), 1);

    // A fighter taken out of play before it leaves goes quietly.
    Ragdoll* benched = stage.AddStill(20);
    stage.Tick(2);
    benched->SetActive(false);
    benched->ForceDead(0);
    stage.Tick();
    EXPECT_EQ(stage.ragdolls->GetAllRagdolls().size(), 1u);
    EXPECT_EQ(stage.Played("gone"), 1);
    EXPECT_EQ(dead->bursts.size(), 1u);
}

TEST_F(FighterStates, ABurstLasts100WorldTicksLongerInSlowMotion) {
    struct Case {
        float worldSpeed;
        int ticks;
    } cases[] = {{1, 100}, {0.5f, 200}};
    for (const Case& c : cases) {
        WORLD_SPEED_RATIO = c.worldSpeed;
        dead->GoodbyeRagdoll(victim);
        ASSERT_EQ(dead->bursts.size(), 1u);
        int ticks = 0;
        while (!dead->bursts.empty() && ticks < 400) {
            dead->Update(stage.context.get());
            ++ticks;
        }
        EXPECT_NEAR(ticks, c.ticks, 1) << c.worldSpeed;
    }
}

// ---------------- Blood ----------------

TEST_F(FighterStates, ASwordStabDripsBloodFromTheStruckPartFor200Ticks) {
    auto* sword = stage.Give<RDItemSword>(hero);
    sword->uses = 1000;
    stage.Tick(10);
    const HitRecorder::Hit hit = PunchVictim(HIT_ITEM);
    ASSERT_EQ(hit.source, static_cast<void*>(static_cast<RDItem*>(sword)));
    ASSERT_EQ(bleeding->bleedings.size(), 1u);
    RDBleedingEffect* wound = bleeding->bleedings[0];
    const BodyTypeEnum part = victim->GetBone()->GetTypeOfBody(hit.body);
    EXPECT_NE(part, BODY_NONE);
    EXPECT_EQ(wound->ragdoll, victim);
    EXPECT_EQ(wound->bodyType, part);

    // Drops leave the wound every 5 to 10 ticks, rise, fall under gravity and fade.
    int started = 0, ticks = 0;
    float highest = -1e9f;
    std::array<float, RDBleedingEffect::DROPS> lives{};
    for (size_t i = 0; i < lives.size(); ++i) lives[i] = wound->drops[i].life;
    started = LiveDrops(wound);  // the first left in the frame of the hit
    while (wound->ragdoll && ticks < 300) {
        stage.Tick();
        ++ticks;
        for (size_t i = 0; i < wound->drops.size(); ++i) {
            const StructBlood& d = wound->drops[i];
            if (d.life > lives[i]) {  // a new drop, at the wound
                ++started;
                EXPECT_LT((d.position - victim->GetBone()->GetBodyPartPosition(part)).Length(), 1e-4f);
                EXPECT_FLOAT_EQ(d.velocity.y, 0.2f);
            }
            lives[i] = d.life;
            if (d.life > 0) highest = std::fmax(highest, d.position.y - victim->GetBone()->GetBodyPartPosition(part).y);
        }
    }
    EXPECT_NEAR(ticks, 200, 2);  // the wound closes; the drops in the air fall on
    EXPECT_GE(started, 200 / 11);
    EXPECT_LE(started, 200 / 5 + 1);
    EXPECT_GT(highest, 1);
    EXPECT_TRUE(wound->active);
    DrawOn(victim);
    EXPECT_EQ(Draws("game_images/rdworld/blood"), LiveDrops(wound));
    for (const auto* d : stage.Log()->Draws()) {
        if (d->texture != stage.Image("game_images/rdworld/blood")->textureId) continue;
        EXPECT_EQ(d->draw.colors[0], 0);  // green, at the drop's opacity
        EXPECT_GT(d->draw.colors[1], 0);
    }
    stage.Tick(45);
    EXPECT_FALSE(wound->active);
    EXPECT_EQ(LiveDrops(wound), 0);
}

TEST_F(FighterStates, OnlyStabbingItemsBleedAndEachStabBleedsOnItsOwn) {
    SourceItem hammer(RD_ITEM_HAMMER), blade(RD_ITEM_SWORD, true);
    b2Body* chest = victim->GetBody(BODY_CHEST);
    HitVictim(chest, 1, b2Vec2(1, 0), HIT_ITEM, &hammer);
    HitVictim(chest, 1, b2Vec2(1, 0), HIT_BODY, hero->GetBone());
    HitVictim(chest, 1, b2Vec2(1, 0), HIT_ITEM, nullptr);  // an item that is gone
    EXPECT_TRUE(bleeding->bleedings.empty());
    HitVictim(chest, 1, b2Vec2(1, 0), HIT_ITEM, &blade);
    HitVictim(chest, 1, b2Vec2(1, 0), HIT_ITEM, &blade);
    ASSERT_EQ(bleeding->bleedings.size(), 2u);  // two stabs in one part, two wounds
    for (const RDBleedingEffect* b : bleeding->bleedings) {
        EXPECT_EQ(b->bodyType, BODY_CHEST);
        EXPECT_FLOAT_EQ(b->timeLeft, 200);
    }
    // A stab that names no part of the fighter bleeds from its hip, not the world's origin.
    bleeding->bleedings[0]->EndBleeding();
    HitVictim(nullptr, 1, b2Vec2(1, 0), HIT_ITEM, &blade);
    RDBleedingEffect* unnamed = bleeding->bleedings[2];
    EXPECT_EQ(unnamed->bodyType, BODY_NONE);
    stage.Tick();
    ASSERT_EQ(LiveDrops(unnamed), 1);
    EXPECT_LT((unnamed->drops[0].position - victim->GetPosition()).Length(), 1e-4f);
}

TEST_F(FighterStates, ANinthBleedingRestartsTheOneWithTheLeastTimeLeft) {
    for (int i = 0; i < RDWPBleedingEffect::MOST; ++i)
        bleeding->AddBlood(victim, BODY_HEAD, 200 - 10.0f * static_cast<float>(i));
    stage.Tick(30);
    for (const RDBleedingEffect* b : bleeding->bleedings) EXPECT_GT(LiveDrops(b), 0);
    bleeding->AddBlood(hero, BODY_LEFT_FOOT, 150);
    ASSERT_EQ(bleeding->bleedings.size(), 8u);
    const RDBleedingEffect* restarted = bleeding->bleedings[7];
    EXPECT_EQ(restarted->ragdoll, hero);
    EXPECT_EQ(restarted->bodyType, BODY_LEFT_FOOT);
    EXPECT_EQ(LiveDrops(restarted), 0);  // its falling drops are gone at once
    for (int i = 0; i < 7; ++i) EXPECT_EQ(bleeding->bleedings[static_cast<size_t>(i)]->ragdoll, victim) << i;
    // An idle one is taken before any that bleeds.
    bleeding->bleedings[2]->EndBleeding();
    bleeding->AddBlood(hero, BODY_HEAD, 150);
    EXPECT_EQ(bleeding->bleedings[2]->ragdoll, hero);
}

TEST_F(FighterStates, AFighterThatLeavesIsForgottenWhileItsDropsFallOn) {
    bleeding->AddBlood(victim, BODY_HEAD, 200);
    RDBleedingEffect* wound = bleeding->bleedings[0];
    stage.Tick(12);
    const int inTheAir = LiveDrops(wound);
    ASSERT_GT(inTheAir, 0);
    victim->ForceDead(0);
    stage.Tick();
    ASSERT_EQ(stage.ragdolls->GetAllRagdolls().size(), 1u);
    EXPECT_EQ(wound->ragdoll, nullptr);
    EXPECT_EQ(LiveDrops(wound), inTheAir);  // no new drops, the old ones on their way
    const b2Vec2 before = wound->drops[0].position;
    stage.Tick(5);
    EXPECT_NE(wound->drops[0].position, before);
    stage.Tick(40);
    EXPECT_FALSE(wound->active);
}

// ---------------- Lightning ----------------

TEST_F(FighterStates, ALightningStrikeZapsItsVictimOnceUntilTheStunEnds) {
    auto* bolt = stage.Give<RDItemLightning>(hero);
    stage.Tick(5);
    ASSERT_TRUE(stage.Punch(hero, ATTACK_RIGHT_HAND, victim->GetPosition()));
    for (int i = 0; i < 60 && !bolt->released; ++i) stage.Tick();
    ASSERT_TRUE(bolt->released);
    int strikeHits = 0;
    for (int i = 0; i < 100 && stage.InWorld(bolt); ++i) {
        stage.Tick();
        strikeHits = static_cast<int>(stage.HitsOn(victim).size());
        if (strikeHits > 0) {
            EXPECT_EQ(zap->shocks.size(), 1u) << i;  // one shock however often it hits
        }
    }
    ASSERT_GT(strikeHits, 30);
    ASSERT_EQ(zap->shocks.size(), 1u);
    ElectricShock* shock = zap->shocks[0];
    EXPECT_EQ(shock->ragdoll, victim);
    EXPECT_EQ(shock->bodies[0], victim->GetBody(BODY_HEAD));
    EXPECT_EQ(shock->bodies[6], victim->GetBody(BODY_RIGHT_FOOT));

    // The strike is over; the stun runs on. The shock flickers: drawn only in the ticks
    // whose timer is below 7, as two chains of two bolts of at least one piece each, and
    // the fighter is drawn shaken in the next frame.
    int drawn = 0, hidden = 0;
    while (victim->GetBone()->IsHurting() && drawn + hidden < 400) {
        stage.Tick();
        if (zap->shocks.empty()) break;
        DrawOn(victim);
        const int pieces = Draws("game_images/rdworld/lightning_aura");
        if (shock->flickerTimer < 7) {
            EXPECT_GE(pieces, 4);
            const b2Vec2 shiver = victim->GetSkin()->shiverOffset;
            EXPECT_TRUE(shiver.x != 0 || shiver.y != 0);
            EXPECT_LE(std::fabs(shiver.x), 0.3f);
            ++drawn;
        } else {
            EXPECT_EQ(pieces, 0);
            ++hidden;
        }
    }
    EXPECT_GT(drawn, 10);
    EXPECT_GT(hidden, 10);
    // Once the stun ends the shock is gone in the same update.
    EXPECT_FALSE(victim->GetBone()->IsHurting());
    EXPECT_TRUE(zap->shocks.empty());
}

TEST_F(FighterStates, AShockGoesWithItsFighter) {
    SourceItem lightning(RD_ITEM_LIGHTNING);
    victim->GetBone()->BeAttacked(victim->GetBody(BODY_CHEST), 1, 150, b2Vec2(0, 0), HIT_ITEM, &lightning);
    hero->GetBone()->BeAttacked(hero->GetBody(BODY_CHEST), 1, 150, b2Vec2(0, 0), HIT_ITEM, &lightning);
    ASSERT_EQ(zap->shocks.size(), 2u);
    EXPECT_TRUE(zap->IsZapped(victim));
    victim->ForceDead(0);
    stage.Tick();
    EXPECT_FALSE(zap->IsZapped(victim));
    ASSERT_EQ(zap->shocks.size(), 1u);
    EXPECT_EQ(zap->shocks[0]->ragdoll, hero);
    DrawOn(hero);
}

// ---------------- Ice ----------------

TEST_F(FighterStates, AFrozenBombCoversTheFighterInIceThatAFistShatters) {
    SourceItem bomb(RD_ITEM_BOMB_FROZEN);
    auto freeze = [&] {  // as the frozen bomb does it: the hit, then the freeze
        HitVictim(victim->GetBody(BODY_HIP), 10, b2Vec2(0, 0), HIT_ITEM, &bomb);
        victim->GetBone()->TakeFrozen(300);
    };
    freeze();
    ASSERT_EQ(frozen->auras.size(), 1u);
    FrozenAura* ice = frozen->auras[0];
    EXPECT_EQ(frozen->GetFrozenAura(victim), ice);
    ASSERT_EQ(ice->pieces.size(), 17u);
    EXPECT_EQ(ice->alpha, 0);
    // The head piece sits on the head; the chest-hip piece spans the torso's middle.
    const FrozenParticle& head = ice->pieces[0];
    const FrozenParticle& torso = ice->pieces[1];
    EXPECT_EQ(head.bodyA, head.bodyB);
    const b2Vec2 chest = victim->GetBone()->GetBodyPartPosition(BODY_CHEST);
    const b2Vec2 hip = victim->GetBone()->GetBodyPartPosition(BODY_HIP);
    EXPECT_LT((torso.position - 0.5f * (chest + hip)).Length(), 1e-4f);
    EXPECT_GE(torso.size.x, 1.2f * (chest - hip).Length() - 1e-4f);
    EXPECT_LE(torso.size.x, 1.6f * (chest - hip).Length() + 1e-4f);

    // Full opacity 20 ticks after the hit; a second frozen bomb adds no crust.
    stage.Tick(19);
    EXPECT_LT(ice->alpha, 1);
    stage.Tick();
    EXPECT_NEAR(ice->alpha, 1, 1e-5f);
    EXPECT_LT((ice->pieces[0].position - victim->GetBone()->GetBodyPartPosition(BODY_HEAD)).Length(), 1e-4f);
    freeze();
    EXPECT_EQ(frozen->auras.size(), 1u);
    EXPECT_EQ(stage.Played("ice_broken"), 0);
    DrawOn(victim);
    EXPECT_EQ(Draws("game_images/rdworld/ice"), 17);

    // A fist: the ice breaks with its sound and the shards fly along the hit plus a random
    // unit vector, scaled by 0.7.
    const HitRecorder::Hit fist = PunchVictim(HIT_BODY);
    EXPECT_EQ(stage.Played("ice_broken"), 1);
    EXPECT_EQ(frozen->GetFrozenAura(victim), nullptr);
    EXPECT_TRUE(ice->shattered);
    EXPECT_FALSE(victim->GetBone()->IsFrozen());
    for (const FrozenParticle& p : ice->pieces) {
        EXPECT_EQ(p.bodyA, nullptr);
        EXPECT_NEAR((1 / 0.7f * p.velocity - fist.direction).Length(), 1, 1e-4f);
    }
    int ticks = 0;
    while (!frozen->auras.empty() && ticks < 60) {
        stage.Tick();
        ++ticks;
    }
    EXPECT_NEAR(ticks, 20, 1);  // faded out and deleted
}

TEST_F(FighterStates, IceShattersWithoutAPushWhenTheFreezeEndsOrTheFighterLeaves) {
    SourceItem bomb(RD_ITEM_BOMB_FROZEN);
    HitVictim(victim->GetBody(BODY_HIP), 10, b2Vec2(0, 0), HIT_ITEM, &bomb);
    victim->GetBone()->TakeFrozen(30);
    FrozenAura* ice = frozen->GetFrozenAura(victim);
    ASSERT_NE(ice, nullptr);
    int ticks = 0;
    while (!ice->shattered && ticks < 60) {
        stage.Tick();
        ++ticks;
    }
    EXPECT_NEAR(ticks, 31, 1);
    EXPECT_EQ(stage.Played("ice_broken"), 1);
    for (const FrozenParticle& p : ice->pieces) EXPECT_NEAR(p.velocity.Length(), 0.7f, 1e-4f);

    // A frozen fighter that leaves takes no shard with it: the crust breaks and fades alone.
    stage.Tick(30);
    HitVictim(victim->GetBody(BODY_HIP), 10, b2Vec2(0, 0), HIT_ITEM, &bomb);
    victim->GetBone()->TakeFrozen(300);
    ice = frozen->GetFrozenAura(victim);
    ASSERT_NE(ice, nullptr);
    stage.Tick(10);
    victim->ForceDead(0);
    stage.Tick();
    EXPECT_EQ(stage.ragdolls->GetAllRagdolls().size(), 1u);
    EXPECT_TRUE(ice->shattered);
    EXPECT_EQ(ice->ragdoll, nullptr);
    EXPECT_EQ(stage.Played("ice_broken"), 2);
    for (const FrozenParticle& p : ice->pieces) EXPECT_NEAR(p.velocity.Length(), 0.7f, 1e-4f);
    DrawOn(hero);
    stage.Tick(25);
    EXPECT_TRUE(frozen->auras.empty());
}

// ---------------- A fighter that changes bodies ----------------

// Slow motion's speed force moves the player onto a copy of its body in a world of its own
// (a stun carries over for 30 ticks), and builds a new copy in a new world when the map
// changed. The lightning moves on with the fighter; nothing made on a copy touches its
// parts once the copy and its world are gone.
TEST_F(FighterStates, ShockAndIceFollowTheFighterOntoACopyOfItsBodyAndLetGoWhenItGoes) {
    auto copyWorld = [] {
        auto* world = new PhysicWorld();
        CorePhysicUtility::CreateRectBody(world->world, 300, 5, b2Vec2(0, -5), 0, 0);
        return world;
    };
    SourceItem lightning(RD_ITEM_LIGHTNING);
    victim->GetBone()->BeAttacked(victim->GetBody(BODY_CHEST), 1, 150, b2Vec2(0, 0), HIT_ITEM, &lightning);
    ASSERT_EQ(zap->shocks.size(), 1u);
    ElectricShock* shock = zap->shocks[0];
    SpeedForce force(copyWorld(), victim);
    force.EnterSpeedForce();
    ASSERT_TRUE(force.IsInSpeedForce());
    stage.Tick();
    force.Update();
    ASSERT_EQ(zap->shocks.size(), 1u);
    EXPECT_EQ(shock->bodies[0], victim->GetBody(BODY_HEAD));  // the copy's
    EXPECT_EQ(shock->bodies[6], victim->GetBody(BODY_RIGHT_FOOT));
    DrawOn(victim);

    SourceItem bomb(RD_ITEM_BOMB_FROZEN);
    HitVictim(victim->GetBody(BODY_HIP), 1, b2Vec2(0, 0), HIT_ITEM, &bomb);
    victim->GetBone()->TakeFrozen(300);
    FrozenAura* ice = frozen->GetFrozenAura(victim);
    ASSERT_NE(ice, nullptr);
    stage.Tick(2);
    force.Update();
    EXPECT_FALSE(ice->shattered);

    // A new copy in a new world: the old copy's parts are gone. The new copy is neither
    // stunned nor frozen, so the shock ends and the crust shatters without a push.
    force.SetWorld(copyWorld());
    ASSERT_TRUE(force.IsInSpeedForce());
    stage.Tick();
    force.Update();
    EXPECT_TRUE(zap->shocks.empty());
    ASSERT_EQ(frozen->auras.size(), 1u);
    EXPECT_TRUE(ice->shattered);
    EXPECT_EQ(frozen->GetFrozenAura(victim), nullptr);
    for (const FrozenParticle& p : ice->pieces) {
        EXPECT_EQ(p.bodyA, nullptr);
        EXPECT_NEAR(p.velocity.Length(), 0.7f, 1e-4f);
    }
    for (int i = 0; i < 30; ++i) {
        DrawOn(victim);
        stage.Tick();
        force.Update();
    }
    EXPECT_TRUE(frozen->auras.empty());
}

}  // namespace
