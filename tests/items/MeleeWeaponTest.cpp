// The common item life (lying, taken, held, spent, fading) and the hand weapons' swings,
// on real fighters in a stepped world.
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "items/weapons/RDItemAxe.h"
#include "items/weapons/RDItemHammer.h"
#include "items/weapons/RDItemLightsaber.h"
#include "items/weapons/RDItemSabre.h"
#include "items/weapons/RDItemSpear.h"
#include "items/weapons/RDItemSword.h"
#include "physics/core/PhysicConstants.h"
#include "shell/GameGlobals.h"
#include "shell/GameUtility.h"
#include "tests/support/ItemStage.h"

namespace {

constexpr float PI = 3.14159265f;

float Wrap(float a) { return std::remainder(a, 2 * PI); }

// The lowest point of the body's polygons.
float Lowest(b2Body* body) {
    float low = 1e9f;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        const auto* p = static_cast<const b2PolygonShape*>(f->GetShape());
        for (int i = 0; i < p->m_count; ++i) low = std::fmin(low, body->GetWorldPoint(p->m_vertices[i]).y);
    }
    return low;
}

// How far the weapon's grip is from the centre of the hand box holding it.
float GripGap(RDItemMelee* item, Ragdoll* holder) {
    const b2Vec2 grip = item->body->GetWorldPoint(item->grip);
    return (grip - holder->GetBody(holder->GetRDPartHoldingItem(item))->GetPosition()).Length();
}

class Melee : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(stage.started);
        stage.Floor();
        hero = stage.AddFighter(0);
        hero->SetPickupItemAbility(true, true);
        stage.Tick(30);
    }
    // The hero punches the item up from the ground at its right.
    template <class Item>
    Item* PickUp(float x = 3) {
        Item* item = stage.Lay<Item>(x);
        stage.Tick(30);
        EXPECT_TRUE(stage.Punch(hero, ATTACK_RIGHT_HAND, hero->GetPosition() + b2Vec2(10, 2)));
        for (int i = 0; i < 20 && item->owner != hero; ++i) stage.Tick();
        EXPECT_EQ(item->owner, hero);
        stage.Tick(20);
        return item;
    }
    // A punch of the right hand toward the point, ticked until the attack is over.
    void Swing(b2Vec2 target) {
        ASSERT_TRUE(stage.Punch(hero, ATTACK_RIGHT_HAND, target));
        stage.TickUntilAttackEnds(hero);
    }

    ItemStage stage;
    Ragdoll* hero = nullptr;
};

TEST_F(Melee, APunchPicksUpTheSwordWhichThenHitsTwoOpponentsOnceEachInOneSwing) {
    Ragdoll* near = stage.AddFighter(7);
    Ragdoll* far = stage.AddFighter(9.5f);
    stage.Tick(20);
    auto* sword = PickUp<RDItemSword>();

    // Taken: out of the world, in the right hand box, a static sensor of the hero's group
    // that follows the hand.
    EXPECT_FALSE(stage.InWorld(sword));
    EXPECT_EQ(hero->GetRDPartHoldingItem(sword), BODY_RIGHT_HAND_BOX);
    EXPECT_EQ(sword->body->GetType(), b2_staticBody);
    for (b2Fixture* f = sword->body->GetFixtureList(); f; f = f->GetNext()) {
        EXPECT_TRUE(f->IsSensor());
        EXPECT_EQ(f->GetFilterData().groupIndex, hero->GetBone()->GetPhysicGroup());
        EXPECT_EQ(f->GetFilterData().categoryBits, COLLIDE_BODY | COLLIDE_WEAPON);
    }
    EXPECT_LT(GripGap(sword, hero), 1e-3f);

    stage.recorder->hits.clear();
    stage.sound->played.clear();
    stage.words.words.clear();
    const float strength = hero->GetBone()->GetStrength();
    const float health[2] = {near->GetBone()->GetHealth(), far->GetBone()->GetHealth()};
    ASSERT_TRUE(stage.Punch(hero, ATTACK_RIGHT_HAND, hero->GetPosition() + b2Vec2(12, 3)));
    int spentAt = -1, goneAt = -1;
    for (int tick = 0; tick < 80 && goneAt < 0; ++tick) {
        stage.Tick();
        if (hero->GetUsingItem(BODY_RIGHT_HAND_BOX) != sword) {
            goneAt = tick;
        } else {
            if (spentAt < 0 && sword->uses == 0) spentAt = tick;
            EXPECT_LT(GripGap(sword, hero), 1e-3f) << tick;  // it stays in the hand while it fades
        }
    }

    for (int v = 0; v < 2; ++v) {
        Ragdoll* victim = v == 0 ? near : far;
        auto hits = stage.HitsOn(victim);
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].damage, 150 + strength);
        EXPECT_EQ(hits[0].hurting, 240);
        EXPECT_EQ(hits[0].source, static_cast<RDItem*>(sword));
        EXPECT_LE(victim->GetBone()->GetHealth(), health[v] - 150 - strength);
    }
    EXPECT_EQ(stage.Played("slash"), 1);
    EXPECT_EQ(stage.Played("take_slash"), 2);
    EXPECT_EQ(stage.WordsOf(SOUND_TEXT_SLASH), 1);
    // The one use goes when the swing ends; then it fades over 10 ticks and the hand is empty.
    ASSERT_GE(spentAt, 0);
    ASSERT_GE(goneAt, 0);
    EXPECT_NEAR(goneAt - spentAt, 10, 1);
    EXPECT_EQ(hero->GetUsingItem(BODY_NONE), nullptr);
}

TEST_F(Melee, AFighterTouchedWithSeveralBodiesInOneSwingIsHitOnce) {
    Ragdoll* victim = stage.AddFighter(5);
    stage.Tick(20);
    auto* sword = stage.Give<RDItemSword>(hero);
    stage.Tick(10);
    std::set<b2Body*> touched;
    ASSERT_TRUE(stage.Punch(hero, ATTACK_RIGHT_HAND, victim->GetPosition() + b2Vec2(6, 0)));
    for (int i = 0; i < 40 && hero->GetBone()->IsAttacking(); ++i) {
        stage.Tick();
        if (hero->GetUsingItem(BODY_RIGHT_HAND_BOX) != sword) break;
        for (b2ContactEdge* e = sword->body->GetContactList(); e; e = e->next)
            if (e->contact->IsTouching() && victim->GetBone()->GetTypeOfBody(e->other) != BODY_NONE)
                touched.insert(e->other);
    }
    EXPECT_GE(touched.size(), 3u);
    EXPECT_EQ(stage.HitsOn(victim).size(), 1u);
}

TEST_F(Melee, ASwingThatHitsNobodySpendsNoUse) {
    auto* sword = stage.Give<RDItemSword>(hero);
    stage.Tick(10);
    for (int swing = 1; swing <= 2; ++swing) {
        Swing(hero->GetPosition() + b2Vec2(12, 3));
        stage.Tick(15);
        ASSERT_EQ(hero->GetUsingItem(BODY_RIGHT_HAND_BOX), sword);
        EXPECT_EQ(sword->uses, 1);
        EXPECT_EQ(sword->alpha, 1);
        EXPECT_EQ(stage.Played("slash"), swing);
    }
}

// A fighter already beaten (health 0, still lying out its dying time) takes no more hits,
// and a swing that only meets it costs nothing.
TEST_F(Melee, ABeatenFighterIsNotHitAgain) {
    Ragdoll* beaten = stage.AddFighter(6);
    beaten->ForceDead(300);
    stage.Tick(20);
    auto* sword = stage.Give<RDItemSword>(hero);
    stage.Tick(10);
    Swing(beaten->GetPosition() + b2Vec2(4, 1));
    EXPECT_TRUE(stage.HitsOn(beaten).empty());
    EXPECT_EQ(sword->uses, 1);
}

// A new punch while the swing that hit is still under way spends the weapon; it stays in the
// hand while it fades instead of hanging where the swing left it.
TEST_F(Melee, ASpentWeaponStillSwingingStaysWithTheHand) {
    Ragdoll* victim = stage.AddFighter(6);
    stage.Tick(20);
    auto* sword = stage.Give<RDItemSword>(hero);
    stage.Tick(10);
    ASSERT_TRUE(stage.Punch(hero, ATTACK_RIGHT_HAND, victim->GetPosition() + b2Vec2(6, 0)));
    // Near the end of the punch that hit (a new punch is told by a longer attack time).
    for (int i = 0; i < 60 && (sword->hitBones.empty() || hero->GetBone()->GetAttackDuration() > 1.5f); ++i)
        stage.Tick();
    ASSERT_FALSE(sword->hitBones.empty());
    ASSERT_TRUE(hero->GetBone()->IsAttacking());
    ASSERT_TRUE(stage.Punch(hero, ATTACK_RIGHT_HAND, hero->GetPosition() + b2Vec2(-8, 6)));
    stage.Tick();
    ASSERT_EQ(sword->uses, 0);
    ASSERT_TRUE(hero->GetBone()->IsAttacking());
    int ticks = 0;
    for (; ticks < 30 && hero->GetUsingItem(BODY_RIGHT_HAND_BOX) == sword; ++ticks) {
        EXPECT_LT(GripGap(sword, hero), 1e-3f) << ticks;
        stage.Tick();
    }
    EXPECT_NEAR(ticks, 10, 1);
    EXPECT_EQ(stage.HitsOn(victim).size(), 1u);
}

// Every weapon lies on its end: it falls straight down, never turns, rests its tip on the
// ground and lets fighters walk through it.
TEST_F(Melee, LyingWeaponsFallStraightOntoTheirTipAndFightersPassThrough) {
    std::vector<RDItemMelee*> items = {stage.Lay<RDItemSword>(10, 3),  stage.Lay<RDItemSabre>(14, 3),
                                       stage.Lay<RDItemSpear>(18, 3),  stage.Lay<RDItemAxe>(22, 3),
                                       stage.Lay<RDItemHammer>(26, 3), stage.Lay<RDItemLightsaber>(30, 3)};
    std::vector<float> angles;
    for (RDItemMelee* i : items) {
        angles.push_back(i->GetBodyAngle());
        EXPECT_NEAR(Wrap(i->GetBodyAngle() + PI / 2), 0, 0.21f);  // the tip down, within 0.2
    }
    stage.Tick(90);
    for (size_t k = 0; k < items.size(); ++k) {
        RDItemMelee* i = items[k];
        EXPECT_NEAR(i->GetPosition().x, 10 + 4.0f * k, 1e-4f) << k;
        EXPECT_NEAR(i->GetBodyAngle(), angles[k], 1e-4f) << k;
        EXPECT_NEAR(Lowest(i->body), 0, 0.05f) << k;
    }
    // The hero walks through all of them.
    const std::vector<b2Vec2> before = [&] {
        std::vector<b2Vec2> v;
        v.reserve(items.size());
        for (RDItemMelee* i : items) v.push_back(i->GetPosition());
        return v;
    }();
    hero->Move(40);
    for (int i = 0; i < 400 && hero->GetPosition().x < 34; ++i) stage.Tick();
    EXPECT_GT(hero->GetPosition().x, 30);
    for (size_t k = 0; k < items.size(); ++k) {
        EXPECT_LT((items[k]->GetPosition() - before[k]).Length(), 1e-4f) << k;
        EXPECT_TRUE(stage.InWorld(items[k])) << k;
    }
}

// Once its appear time has run out (world ticks) a lying item fades over 100 plain ticks.
TEST_F(Melee, ALyingItemFadesAfterItsAppearTimeCountedInWorldTicks) {
    for (float speed : {1.0f, 0.5f}) {
        WORLD_SPEED_RATIO = speed;
        auto* sword = stage.Lay<RDItemSword>(20);
        sword->SetAppearTime(60);
        int fadeFrom = -1, goneAt = -1;
        for (int tick = 1; tick <= 400 && goneAt < 0; ++tick) {
            stage.Tick();
            if (!stage.InWorld(sword))
                goneAt = tick;
            else if (fadeFrom < 0 && sword->alpha < 1)
                fadeFrom = tick;
        }
        EXPECT_EQ(fadeFrom, static_cast<int>(60 / speed)) << speed;
        EXPECT_NEAR(goneAt - fadeFrom, 100, 1) << speed;
    }
}

TEST_F(Melee, AFadingItemPickedUpIsOpaqueAgain) {
    auto* sword = stage.Lay<RDItemSword>(3);
    sword->SetAppearTime(0);
    while (sword->alpha > 0.5f) stage.Tick();
    ASSERT_TRUE(stage.Punch(hero, ATTACK_RIGHT_HAND, hero->GetPosition() + b2Vec2(10, 2)));
    for (int i = 0; i < 20 && !sword->owner; ++i) stage.Tick();
    ASSERT_EQ(sword->owner, hero);
    stage.Tick();
    EXPECT_EQ(sword->alpha, 1);
    stage.Tick(200);
    EXPECT_EQ(hero->GetUsingItem(BODY_RIGHT_HAND_BOX), sword);  // held items never time out
}

// In the left hand box a weapon is turned by a further half turn and drawn mirrored
// top-bottom.
TEST_F(Melee, TheLeftHandHoldsAWeaponTurnedByHalfATurnAndDrawsItMirrored) {
    auto* left = stage.Give<RDItemSword>(hero, BODY_LEFT_HAND_BOX);
    auto* right = stage.Give<RDItemSword>(hero, BODY_RIGHT_HAND_BOX);
    left->holdAngle = right->holdAngle = 0;
    stage.Tick();
    EXPECT_NEAR(Wrap(left->GetBodyAngle() - hero->GetBody(BODY_LEFT_HAND_BOX)->GetAngle() - PI), 0, 1e-3f);
    EXPECT_NEAR(Wrap(right->GetBodyAngle() - hero->GetBody(BODY_RIGHT_HAND_BOX)->GetAngle()), 0, 1e-3f);

    stage.DrawFrame();
    const unsigned texture = stage.Image("game_images/rdworld/sword")->textureId;
    std::vector<const platform::RecordedCommand*> swords;
    for (const auto* d : stage.Log()->Draws())
        if (d->texture == texture) swords.push_back(d);
    ASSERT_EQ(swords.size(), 2u);  // left, then right
    EXPECT_EQ(swords[0]->draw.texCoords[0], swords[1]->draw.texCoords[0]);
    EXPECT_NE(swords[0]->draw.texCoords[1], swords[1]->draw.texCoords[1]);
    for (const auto* d : swords) EXPECT_EQ(d->draw.colors[0], 0);  // drawn in black
}

// Each weapon's swing, from where it points when the punch begins (relative to the attack
// direction) to where the swing leaves it: the way round and how far it turns.
TEST_F(Melee, EachWeaponSwingsByItsOwnRule) {
    const float SHORT = 0.34906664f;  // the axe stops 20 degrees short of a big turn
    struct Case {
        const char* what;
        RDItemTypeEnum type;
        float x;        // punch toward hero + (x, 3)
        float start;    // the weapon's angle from the attack direction
        float offEnd;   // where it stops, from the attack direction
        int sweepSign;  // the way round it turns
        bool longWay;   // more than half a turn
    } cases[] = {
        {"sword, the short way", RD_ITEM_SWORD, 12, -PI / 2, 0, +1, false},
        {"sabre, the short way back", RD_ITEM_SABRE, 12, 1.2f, 0, -1, false},
        {"spear, the back end leads", RD_ITEM_SPEAR, 12, 2.6f, PI, +1, false},
        {"spear, the point leads", RD_ITEM_SPEAR, 12, -1.2f, 0, +1, false},
        {"axe to the right, over the top", RD_ITEM_AXE, 12, -PI / 2, SHORT, -1, true},
        {"axe to the left, over the top", RD_ITEM_AXE, -12, PI / 2, -SHORT, +1, true},
        {"axe, a small turn", RD_ITEM_AXE, 12, -0.4f, 0, +1, false},
        {"axe, a big turn from behind", RD_ITEM_AXE, 12, 2.0f, SHORT, -1, false},
        {"lightsaber, the long way", RD_ITEM_LIGHTSABER, 12, -2.0f, 0, -1, true},
        {"lightsaber, a small turn", RD_ITEM_LIGHTSABER, 12, -1.0f, 0, +1, false},
    };
    for (const Case& c : cases) {
        RDItemMelee* item = nullptr;
        switch (c.type) {
            case RD_ITEM_SWORD:
                item = stage.Give<RDItemSword>(hero);
                break;
            case RD_ITEM_SABRE:
                item = stage.Give<RDItemSabre>(hero);
                break;
            case RD_ITEM_SPEAR:
                item = stage.Give<RDItemSpear>(hero);
                break;
            case RD_ITEM_AXE:
                item = stage.Give<RDItemAxe>(hero);
                break;
            default:
                item = stage.Give<RDItemLightsaber>(hero);
                break;
        }
        stage.Tick(20);
        ASSERT_TRUE(stage.Punch(hero, ATTACK_RIGHT_HAND, hero->GetPosition() + b2Vec2(c.x, 3))) << c.what;
        const float direction = GameUtility::VecToRot(hero->GetBone()->GetAttackDirect());
        // The swing starts from the angle the weapon has when the next update begins.
        float angle = direction + c.start, swept = 0;
        B2Compat::SetTransform(item->body, item->GetPosition(), angle);
        for (int i = 0; i < 25; ++i) {
            stage.Tick();
            swept += Wrap(item->GetBodyAngle() - angle);
            angle = item->GetBodyAngle();
            if (item->swingTime <= 0) break;
        }
        stage.Tick();  // rests on its end angle
        swept += Wrap(item->GetBodyAngle() - angle);
        EXPECT_NEAR(Wrap(item->GetBodyAngle() - direction - c.offEnd), 0, 1e-3f) << c.what;
        EXPECT_GT(swept * c.sweepSign, 0) << c.what << " swept " << swept;
        EXPECT_EQ(std::fabs(swept) > PI, c.longWay) << c.what << " swept " << swept;
        stage.TickUntilAttackEnds(hero);
        stage.Tick(10);
    }
}

TEST_F(Melee, TheHammerKnocksUpAndAwayAndSpinsDownIn20UpdatesAfterThePunch) {
    Ragdoll* right = stage.AddFighter(5.5f);
    Ragdoll* left = stage.AddFighter(-5.5f);
    stage.Tick(20);
    auto* hammer = stage.Give<RDItemHammer>(hero);
    hammer->uses = 1000000000;  // as the melee hand plugin gives it
    stage.Tick(10);
    for (Ragdoll* victim : {right, left}) {
        const float side = victim->GetPosition().x > 0 ? 1.f : -1.f;
        ASSERT_TRUE(stage.Punch(hero, ATTACK_RIGHT_HAND, victim->GetPosition() + b2Vec2(side * 3, 2)));
        while (hero->GetBone()->IsAttacking()) stage.Tick();
        auto hits = stage.HitsOn(victim);
        ASSERT_EQ(hits.size(), 1u);
        const float up = std::atan2(hits[0].direction.y, side * hits[0].direction.x);
        EXPECT_GE(up, 0.5236f - 1e-4f);
        EXPECT_LE(up, 1.3962666f + 1e-4f);
        EXPECT_EQ(hits[0].hurting, 300);
        EXPECT_EQ(stage.Played("attack_impact_strong"), victim == right ? 1 : 2);
        // The spin runs down after the punch: 0.02 an update from 0.4.
        EXPECT_FLOAT_EQ(std::fabs(hammer->swingStep), 0.38f);
        EXPECT_EQ(hammer->swingStep > 0, side > 0);
        int updates = 1;
        while (hammer->swingStep != 0 && updates < 40) {
            stage.Tick();
            ++updates;
        }
        EXPECT_EQ(updates, 20);
        stage.Tick(20);
    }
    EXPECT_EQ(stage.Played("slash"), 0);
    EXPECT_EQ(stage.WordsOf(SOUND_TEXT_WIND), 2);
    EXPECT_EQ(stage.WordsOf(SOUND_TEXT_BOP_COMBO), 2);
}

}  // namespace
