// Strikes, the hit queue, damage, clashes, stun and freezing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "physics/core/B2Compat.h"
#include "physics/core/CorePhysicUtility.h"
#include "physics/core/PhysicConstants.h"
#include "physics/core/PhysicWorld.h"
#include "physics/ragdoll/RDBone.h"
#include "tests/support/FightStage.h"
#include "tests/support/FrameFactorScope.h"
#include "tests/support/Recorders.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Two fighters of scale 2 facing each other on flat ground, within reach.
class Duel : public ::testing::Test {
protected:
    void SetUp() override {
        srand48(21);
        arena.Floor();
        striker = arena.AddBone(0);
        victim = arena.AddBone(8);
        ASSERT_TRUE(striker && victim);
        arena.Tick(60);
    }
    BoneRecorder* Of(RDBone* b) { return arena.RecorderOf(b); }
    // Frames until the victim's queue holds a hit, each frame updating the striker before
    // the victim, and stopping between the two updates. The frame of first contact is not
    // fixed (Box2D 2.4 registers a moved sensor's contacts a step earlier than 2.3).
    bool StrikeUntilQueued(int most = 40) {
        for (int i = 0; i < most; ++i) {
            arena.physics.Update();
            striker->Update();
            if (!victim->GetHitQueue().empty()) return true;
            victim->Update();
        }
        return false;
    }
    FightStage arena{BodiesOnly{}};
    RDBone* striker = nullptr;
    RDBone* victim = nullptr;
};

struct StrikeCase {
    AttackTypeEnum type;
    BodyTypeEnum aim;
};

class Strikes : public Duel, public ::testing::WithParamInterface<StrikeCase> {};

// A punch, a kick or a head butt queues a hit that the victim applies at the end of its
// own update: a whole number of damage, no more than the health left, and a stun.
TEST_P(Strikes, QueueAHitTheVictimAppliesInItsOwnUpdate) {
    const StrikeCase c = GetParam();
    const float victimX = victim->GetPosition().x;
    ASSERT_TRUE(striker->Attack(c.type, victim->GetBodyPartPosition(c.aim), 1, true));
    EXPECT_EQ(striker->GetEnergy(), 20);
    EXPECT_EQ(striker->GetAttackBody(), striker->GetAttackBody(c.type));
    ASSERT_TRUE(StrikeUntilQueued());
    const HittedInfo hit = victim->GetHitQueue().back();
    EXPECT_EQ(hit.type, HIT_BODY);
    EXPECT_EQ(hit.source, striker);
    EXPECT_NE(victim->GetTypeOfBody(hit.body), BODY_NONE);
    EXPECT_GE(hit.damage, 50);  // half the strength at the start, all of it far along
    EXPECT_LE(hit.damage, 100);
    EXPECT_EQ(hit.hurtingTime, 20);
    EXPECT_NEAR(hit.direction.Length(), 1, 1e-5);
    EXPECT_TRUE(Of(victim)->hits.empty());  // not before the victim's own update

    victim->Update();
    EXPECT_TRUE(victim->GetHitQueue().empty());
    ASSERT_EQ(Of(victim)->hits.size(), 1u);
    const float taken = Of(victim)->hits[0].damage;
    EXPECT_EQ(taken, std::roundf(hit.damage));
    EXPECT_EQ(victim->GetHealth(), 1000 - taken);
    EXPECT_EQ(victim->GetHurtingTime(), 20);
    EXPECT_EQ(Of(victim)->hits[0].source, striker);
    // The strike is over within its time and the victim was knocked back.
    arena.Tick(60);
    EXPECT_FALSE(striker->IsAttacking());
    EXPECT_FALSE(victim->IsHurting());
    EXPECT_GT(victim->GetPosition().x, victimX + 0.5f);
    EXPECT_EQ(Of(victim)->hits.size(), 1u);  // one hit per strike
    EXPECT_TRUE(Of(striker)->hits.empty());
}

INSTANTIATE_TEST_SUITE_P(Limbs, Strikes,
                         ::testing::Values(StrikeCase{ATTACK_RIGHT_HAND, BODY_CHEST},
                                           StrikeCase{ATTACK_LEFT_HAND, BODY_HEAD},
                                           StrikeCase{ATTACK_RIGHT_FOOT, BODY_HIP},
                                           StrikeCase{ATTACK_LEFT_FOOT, BODY_CHEST}, StrikeCase{ATTACK_HEAD, BODY_HEAD},
                                           StrikeCase{ATTACK_RIGHT_KNEE, BODY_HIP},
                                           StrikeCase{ATTACK_RIGHT_ELBOW, BODY_CHEST}));

TEST_F(Duel, DamageNeverExceedsTheHealthLeft) {
    victim->SetHealth(30);
    ASSERT_TRUE(striker->Attack(ATTACK_RIGHT_HAND, victim->GetBodyPartPosition(BODY_CHEST), 1, false));
    ASSERT_TRUE(StrikeUntilQueued());
    victim->Update();
    ASSERT_EQ(Of(victim)->hits.size(), 1u);
    EXPECT_EQ(Of(victim)->hits[0].damage, 30);
    EXPECT_EQ(victim->GetHealth(), 0);
    EXPECT_EQ(victim->GetHurtingTime(), 20);  // the hit's stun still applies
    victim->Jump(JUMP_UP, b2Vec2(0, 50));
    EXPECT_FALSE(victim->Attack(ATTACK_LEFT_HAND, b2Vec2(0, 5), 1, false));  // the dead do nothing
}

// Two fighters striking each other in one frame clash: whichever finds the other's hit
// still waiting in its own queue when its strike lands makes that hit harmless, both stop
// and are thrown apart, and the other gets a harmless answer. Which frame a strike lands
// in depends on the strikes' timing, so the second fighter starts its strike a few frames
// earlier or later in turn; every run ends in a clash or in exactly one real hit.
TEST(RDBoneCombat, StrikesInOneFrameClash) {
    int clashes = 0;
    for (int delay = -6; delay <= 6; ++delay) {
        srand48(21);
        FightStage arena{BodiesOnly{}};
        arena.Floor();
        RDBone* first = arena.AddBone(0);
        RDBone* second = arena.AddBone(8);
        arena.Tick(60);
        BoneRecorder* a = arena.RecorderOf(first);
        BoneRecorder* b = arena.RecorderOf(second);
        float apart = 0;
        for (int t = 0; t < 60; ++t) {
            if (t == std::max(0, -delay)) first->Attack(ATTACK_RIGHT_HAND, second->GetBodyPartPosition(BODY_CHEST), 1);
            if (t == std::max(0, delay)) second->Attack(ATTACK_LEFT_HAND, first->GetBodyPartPosition(BODY_CHEST), 1);
            const size_t heard = a->hits.size() + b->hits.size();
            arena.Tick();
            if (heard == 0 && a->hits.size() + b->hits.size() > 0) {
                // The frame of the hit or of the clash: both thrown apart on a clash.
                apart = second->GetBody(BODY_CHEST)->GetLinearVelocity().x -
                        first->GetBody(BODY_CHEST)->GetLinearVelocity().x;
                if (!a->hits.empty() && !b->hits.empty()) {
                    EXPECT_FALSE(first->IsAttacking() || second->IsAttacking());
                }
            }
        }
        if (a->hits.size() == 1 && b->hits.size() == 1) {
            ++clashes;
            EXPECT_EQ(a->hits[0].damage, 0) << delay;
            EXPECT_EQ(b->hits[0].damage, 0) << delay;
            EXPECT_EQ(a->hits[0].source, second);
            EXPECT_EQ(b->hits[0].source, first);
            EXPECT_EQ(first->GetHealth(), 1000);
            EXPECT_EQ(second->GetHealth(), 1000);
            EXPECT_GT(apart, 0) << delay;
        } else {
            ASSERT_EQ(a->hits.size() + b->hits.size(), 1u) << delay;
            EXPECT_GT((a->hits.empty() ? b : a)->hits[0].damage, 0) << delay;
        }
    }
    EXPECT_GT(clashes, 0);
}

TEST_F(Duel, TheQueueIsAppliedNewestFirstAndKeepsItsOwnCopies) {
    b2Vec2 direction(1, 0);
    victim->WillBeAttacked(victim->GetBody(BODY_HEAD), 10, 5, direction, HIT_BODY, striker);
    direction.Set(0, 1);
    victim->WillBeAttacked(victim->GetBody(BODY_HIP), 20.4f, 30, direction, HIT_BODY, striker);
    EXPECT_EQ(victim->GetHitQueue()[0].direction, b2Vec2(1, 0));
    victim->Update();
    ASSERT_EQ(Of(victim)->hits.size(), 2u);
    EXPECT_EQ(Of(victim)->hits[0].damage, 20);
    EXPECT_EQ(Of(victim)->hits[0].body, victim->GetBody(BODY_HIP));
    EXPECT_EQ(Of(victim)->hits[1].damage, 10);
    EXPECT_EQ(Of(victim)->hits[1].direction, b2Vec2(1, 0));
    EXPECT_EQ(victim->GetHealth(), 970);
    EXPECT_EQ(victim->GetHurtingTime(), 30);
    // A leaving attacker's queued hit lands without naming it.
    victim->WillBeAttacked(victim->GetBody(BODY_HEAD), 5, 5, direction, HIT_BODY, striker);
    victim->ForgetHitSource(striker);
    victim->Update();
    ASSERT_EQ(Of(victim)->hits.size(), 3u);
    EXPECT_EQ(Of(victim)->hits[2].source, nullptr);
    EXPECT_EQ(Of(victim)->hits[2].type, HIT_PUSH);
    EXPECT_EQ(Of(victim)->hits[2].damage, 5);
}

TEST(RDBoneCombat, TakeDamageRoundsAndCaps) {
    struct Case {
        float health, damage, taken, left;
    };
    const Case cases[] = {{100, 49.5f, 50, 50},
                          {100, 50.4f, 50, 50},
                          {30, 80, 30, 0},
                          {100, -5, 0, 100},
                          {100, kNaN, 0, 100},
                          {100, 0.49f, 0, 100},
                          {100, std::numeric_limits<float>::infinity(), 100, 0}};
    for (const Case& c : cases) {
        PhysicWorld world;
        RDBone bone;
        ASSERT_TRUE(bone.CreateRagdollBone(&world, b2Vec2(0, 0), 2, -2));
        bone.SetHealthMax(c.health);
        bone.hurtingTime = 7;
        bone.attackCount = 2;
        EXPECT_EQ(bone.TakeDamage(c.damage), c.taken) << c.damage;
        EXPECT_EQ(bone.GetHealth(), c.left) << c.damage;
        EXPECT_EQ(bone.GetHurtingTime(), c.left > 0 ? 7 : 0) << c.damage;
        EXPECT_EQ(bone.attackCount, 0);
    }
}

TEST(RDBoneCombat, StrikeDamageGrowsWithTheDistanceTravelled) {
    struct Case {
        float travelled, strength, damage;
    };
    for (Case c : {Case{0, 100, 50}, Case{0.5f, 100, 75}, Case{1, 100, 100}, Case{2, 100, 100}, Case{0, 1, 1},
                   Case{0, 1e-6f, 0.5e-6f}})
        EXPECT_FLOAT_EQ(RDBone::StrikeDamage(c.travelled, c.strength), c.damage) << c.travelled << " " << c.strength;
}

TEST_F(Duel, AttacksAreRefusedWithoutCostingAnything) {
    struct Case {
        int type;
        float energy;
        float hurting;
        b2Vec2 target;
        float power;
    };
    const b2Vec2 aim(8, 6);
    const Case refused[] = {{0, 30, 0, aim, 1},
                            {10, 30, 0, aim, 1},
                            {-1, 30, 0, aim, 1},
                            {100, 30, 0, aim, 1},
                            {3, 9.9f, 0, aim, 1},
                            {3, 30, 5, aim, 1},
                            {3, 30, 0, b2Vec2(kNaN, 1), 1},
                            {3, 30, 0, aim, kNaN}};
    for (const Case& c : refused) {
        striker->SetEnergy(c.energy);
        striker->hurtingTime = c.hurting;
        EXPECT_FALSE(striker->Attack(AttackTypeEnum(c.type), c.target, c.power)) << c.type;
        EXPECT_FALSE(striker->IsAttacking());
        EXPECT_EQ(striker->GetEnergy(), c.energy);
        EXPECT_EQ(striker->attackCount, 0);
    }
    striker->hurtingTime = 0;
    striker->SetEnergy(10);
    ASSERT_TRUE(striker->Attack(ATTACK_RIGHT_HAND, aim, 1, true));
    EXPECT_EQ(striker->GetEnergy(), 0);
    EXPECT_FALSE(striker->Attack(ATTACK_LEFT_HAND, aim, 1, true));  // not while attacking
    EXPECT_TRUE(striker->DisableAttackDamage());                    // for the rest of this attack
    EXPECT_TRUE(striker->damageDisabled);
    striker->ForceStopAttack();
    EXPECT_FALSE(striker->damageDisabled);
    EXPECT_FALSE(striker->DisableHitting());  // no attack under way
    EXPECT_FALSE(striker->hittingDisabled);
    EXPECT_FALSE(striker->DisableAttackDamage());
    // An attack towards its own striking part goes along +x.
    striker->SetEnergy(30);
    ASSERT_TRUE(striker->Attack(ATTACK_HEAD, striker->GetBodyPartPosition(BODY_HEAD), 1));
    EXPECT_EQ(striker->GetAttackDirect(), b2Vec2(1, 0));
    EXPECT_EQ(striker->GetAttackDuration(), 40);
    EXPECT_NEAR(striker->attackReach, 16.2f, 1e-4);
}

TEST_F(Duel, HittingDisabledNeitherHurtsNorPushes) {
    const float victimX = victim->GetPosition().x;
    ASSERT_TRUE(striker->Attack(ATTACK_RIGHT_HAND, victim->GetBodyPartPosition(BODY_CHEST), 1));
    EXPECT_TRUE(striker->DisableHitting());
    arena.Tick(40);
    EXPECT_TRUE(Of(victim)->hits.empty());
    EXPECT_NEAR(victim->GetPosition().x, victimX, 0.2f);
    // Damage disabled: pushed all the same, the way of the strike.
    striker->Teleport(b2Vec2(0, striker->GetPosition().y));
    arena.Tick(30);
    striker->SetEnergy(30);
    ASSERT_TRUE(striker->Attack(ATTACK_RIGHT_HAND, victim->GetBodyPartPosition(BODY_CHEST), 1));
    EXPECT_TRUE(striker->DisableAttackDamage());
    const float before = victim->GetPosition().x;
    float furthest = before;
    for (int i = 0; i < 40; ++i) {
        arena.Tick();
        furthest = std::fmax(furthest, victim->GetPosition().x);
    }
    EXPECT_TRUE(Of(victim)->hits.empty());
    EXPECT_GT(furthest, before + 0.3f);  // its feet stay pinned: it sways back
}

TEST(RDBoneCombat, AStrikeIntoAWallIsCutShort) {
    srand48(4);
    FightStage arena{BodiesOnly{}};
    arena.Floor();
    RDBone* bone = arena.AddBone(0);
    arena.Tick(60);
    // A wall right at the right fist: struck once the first seven ticks are over.
    const b2Vec2 fist = bone->GetBodyPartPosition(BODY_RIGHT_HAND);
    b2Body* wall = CorePhysicUtility::CreateRectBody(arena.physics.world, 0.5f, 10, fist + b2Vec2(1.6f, 0), 0, 0);
    B2Compat::SetType(wall, b2_staticBody);
    b2Filter f;
    f.categoryBits = COLLIDE_BODY | COLLIDE_GROUND;
    CorePhysicUtility::SetColisionFilter(wall, f);
    ASSERT_TRUE(bone->Attack(ATTACK_RIGHT_HAND, fist + b2Vec2(20, 0), 1));
    const float reach = bone->attackReach;
    bool struck = false;
    for (int i = 0; i < 40 && !struck; ++i) {
        arena.Tick();
        struck = std::find(bone->touchedBodies.begin(), bone->touchedBodies.end(), wall) != bone->touchedBodies.end();
        if (struck) {
            EXPECT_GT(i, 5);
            EXPECT_LE(bone->GetAttackDuration(), 15);
            EXPECT_FLOAT_EQ(bone->attackReach, 0.75f * reach);
            EXPECT_EQ(bone->attackSlide, nullptr);
        }
    }
    EXPECT_TRUE(struck);
}

TEST_F(Duel, StunWearsOffWithFrameFactorAndWorldSpeed) {
    struct Case {
        float factor, speed;
        int ticks;
        bool powered;
    };
    for (Case c : {Case{1, 1, 40, false}, Case{0.5f, 1, 80, false}, Case{1, 0.5f, 80, false}, Case{1, 1, 20, true}}) {
        FrameFactorScope scope(c.factor);
        arena.physics.SetWorldSpeed(c.speed);
        victim->SetPowerRising(c.powered);
        victim->BeAttacked(nullptr, 0, 40, b2Vec2(0, 0), HIT_PUSH, nullptr);
        EXPECT_TRUE(victim->IsHurting());
        int ticks = 0;
        while (victim->IsHurting() && ticks < 500) {
            arena.Tick();
            ++ticks;
            if (victim->IsHurting()) {
                EXPECT_FALSE(victim->Attack(ATTACK_LEFT_HAND, b2Vec2(0, 5), 1));
            }
        }
        EXPECT_EQ(ticks, c.ticks) << c.factor << " " << c.speed;
        victim->SetEnergy(30);
        EXPECT_TRUE(victim->Attack(ATTACK_LEFT_HAND, b2Vec2(0, 5), 1));  // recovered
        victim->ForceStopAttack();
    }
}

TEST_F(Duel, AFrozenFighterHoldsStillUntilItThaws) {
    victim->StartFrozen(100);
    EXPECT_TRUE(victim->IsFrozen());
    EXPECT_TRUE(victim->IsHurting());
    EXPECT_FLOAT_EQ(victim->GetBody(BODY_HEAD)->GetAngularDamping(), 400);
    EXPECT_FLOAT_EQ(victim->frictionJoints[0]->GetMaxForce(), 4000 * 4 * 4);  // scale squared twice
    std::vector<b2Vec2> pose;
    for (b2Body* b : victim->bodies) pose.push_back(b->GetPosition() - victim->GetPosition());
    victim->Move(20);
    EXPECT_FALSE(victim->Attack(ATTACK_RIGHT_FOOT, b2Vec2(20, 5), 1));
    int ticks = 0;
    while (victim->IsFrozen() && ticks < 500) {
        arena.Tick();
        ++ticks;
        if (ticks == 50) {
            for (size_t i = 0; i < pose.size(); ++i)
                EXPECT_LT((victim->bodies[i]->GetPosition() - victim->GetPosition() - pose[i]).Length(), 0.1f) << i;
        }
    }
    EXPECT_EQ(ticks, 100);
    EXPECT_FALSE(victim->IsHurting());
    // Thawed: limbs and damping as before the freeze.
    EXPECT_FLOAT_EQ(victim->GetBody(BODY_HEAD)->GetAngularDamping(), 30);
    EXPECT_FLOAT_EQ(victim->GetBody(BODY_LEFT_SHOE)->GetAngularDamping(), 15);
    arena.Tick(2);
    EXPECT_FLOAT_EQ(victim->frictionJoints[0]->GetMaxForce(), 56);

    victim->SetPowerRising(true);
    victim->StartFrozen(100);
    ticks = 0;
    while (victim->IsFrozen() && ticks < 500) {
        arena.Tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 50);
    // Any hit thaws at once.
    victim->StartFrozen(100);
    arena.Tick(3);
    victim->BeAttacked(victim->GetBody(BODY_HEAD), 1, 5, b2Vec2(1, 0), HIT_ITEM, nullptr);
    EXPECT_FALSE(victim->IsFrozen());
    EXPECT_EQ(victim->GetHurtingTime(), 5);
    EXPECT_FLOAT_EQ(victim->GetBody(BODY_HEAD)->GetAngularDamping(), 30);
}

TEST(RDBoneCombat, ABlastPushesBodiesByTheirDistance) {
    PhysicWorld world;
    world.InitPhysicWorld(b2Vec2(0, 0));
    RDBone bone;
    ASSERT_TRUE(bone.CreateRagdollBone(&world, b2Vec2(0, 0), 2, -2));
    const float h = bone.GetHeight();
    b2Body* hip = bone.GetBody(BODY_HIP);
    b2Body* head = bone.GetBody(BODY_HEAD);
    bone.ApplyLinearImpulse(b2Vec2(10, 0), hip->GetPosition() + b2Vec2(0, -h));
    EXPECT_EQ(hip->GetLinearVelocity(), b2Vec2(0, 0));  // one height away: nothing
    bone.ApplyLinearImpulse(b2Vec2(10, 0), head->GetPosition());
    EXPECT_NEAR(head->GetLinearVelocity().x, 10 / head->GetMass(), 1e-4);  // at the body: all of it
    const float atHip = hip->GetLinearVelocity().x * hip->GetMass();
    EXPECT_NEAR(atHip, 10 * (1 - 3.5f / h), 1e-3);
    bone.ApplyLinearImpulse(b2Vec2(kNaN, 0), head->GetPosition());  // refused
    EXPECT_TRUE(B2Compat::IsFinite(head->GetLinearVelocity()));
}

}  // namespace
