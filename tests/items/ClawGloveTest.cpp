// The claw and the glove, worn on the hand of a real fighter in a stepped world.
#include <cmath>

#include <gtest/gtest.h>

#include "items/weapons/RDItemClaw.h"
#include "items/weapons/RDItemGlove.h"
#include "shell/GameSprite.h"
#include "tests/items/ArmedHero.h"
#include "tests/support/ItemStage.h"

namespace {

constexpr float PI = 3.14159265f;

// Brings an angle into -pi to pi, so that angles whole turns apart compare as equal. If the left
// claw's angle less its hand's comes out as -pi, taking off the expected pi gives -2 pi, which
// wraps to 0.
float Wrap(float a) { return std::remainder(a, 2 * PI); }

class Worn : public ArmedHero {
protected:
    // Touching contacts of the item's body with the fighter's (non-sensor) bodies.
    static int Touching(RDItemMelee* item, Ragdoll* fighter) {
        int n = 0;
        // Box2D also lists contacts whose bounding boxes merely overlap, hence the IsTouching
        // check. The sensor check asks the first fixture of the other body, so that body must have
        // one.
        for (b2ContactEdge* e = item->body->GetContactList(); e; e = e->next) {
            if (!e->contact->IsTouching() || e->other->GetFixtureList()->IsSensor()) continue;
            n += fighter->GetBone()->GetTypeOfBody(e->other) != BODY_NONE;
        }
        return n;
    }
};

TEST_F(Worn, AClawPointsAlongItsHandAndIsMirroredInTheLeftOne) {
    struct Case {
        BodyTypeEnum box;
        float turn;
        FlipEnum flip;
    } cases[] = {{BODY_RIGHT_HAND_BOX, 0, FLIP_NONE}, {BODY_LEFT_HAND_BOX, PI, FLIP_Y}};
    for (const Case& c : cases) {
        auto* claw = stage.Give<RDItemClaw>(hero, c.box);
        b2Body* hand = hero->GetBody(c.box);
        for (int tick = 0; tick < 40; ++tick) {
            // Ten ticks without a punch are checked first, so the loop covers the hand both at
            // rest and striking.
            if (tick == 10)
                stage.Punch(hero, c.box == BODY_LEFT_HAND_BOX ? ATTACK_LEFT_HAND : ATTACK_RIGHT_HAND,
                            hero->GetPosition() + b2Vec2(-8, 6));
            stage.Tick();
            // Placed on the hand after the body moved, every tick, punching or not.
            EXPECT_NEAR(Wrap(claw->body->GetAngle() - hand->GetAngle() - c.turn), 0, 1e-4f) << tick;
            EXPECT_LT((claw->body->GetWorldPoint(claw->grip) - hand->GetPosition()).Length(), 1e-3f) << tick;
        }
        EXPECT_FLOAT_EQ(claw->GetMeleeDistance(), 2.5f);
        EXPECT_TRUE(claw->IsStabItem());
        stage.DrawFrame();
        EXPECT_EQ(claw->sprite->flip, c.flip);
        hero->TakeItem(nullptr, c.box);
    }
}

TEST_F(Worn, AClawCutsOnceAPunchAndAMissSpendsNothing) {
    auto* claw = stage.Give<RDItemClaw>(hero);
    // Two uses tell the outcomes apart: 2 left after the miss, 1 after the hit.
    claw->uses = 2;
    stage.Tick(5);
    stage.sound->played.clear();
    // A punch away from everybody: the swing sound, no use spent.
    ASSERT_TRUE(stage.Punch(hero, ATTACK_RIGHT_HAND, hero->GetPosition() + b2Vec2(-12, 2)));
    stage.TickUntilAttackEnds(hero);
    stage.Tick(5);
    EXPECT_EQ(stage.Played("slash"), 1);
    EXPECT_EQ(claw->uses, 2);
    EXPECT_TRUE(stage.recorder->hits.empty());

    Ragdoll* victim = stage.AddFighter(5);
    stage.Tick(20);
    const float strength = hero->GetBone()->GetStrength();
    // Aims 6 units past the victim, so that the claw is driven through it rather than stopping
    // short.
    ASSERT_TRUE(stage.Punch(hero, ATTACK_RIGHT_HAND, victim->GetPosition() + b2Vec2(6, 0)));
    stage.TickUntilAttackEnds(hero);
    stage.Tick();
    auto hits = stage.HitsOn(victim);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].damage, 100 + strength);
    EXPECT_EQ(hits[0].hurting, 180);
    EXPECT_EQ(hits[0].source, static_cast<RDItem*>(claw));
    EXPECT_TRUE(stage.HitsOn(victim, HIT_BODY).empty());  // the fist does not hit
    EXPECT_EQ(stage.Played("take_slash"), 1);
    EXPECT_EQ(claw->uses, 1);
}

TEST_F(Worn, AGlovePunchTouchingSeveralTicksHitsOnceAndEndsSooner) {
    // The same punch into the air, for its length.
    auto* glove = stage.Give<RDItemGlove>(hero);
    // Enough uses for the glove to outlast both punches.
    glove->uses = 1000000000;
    stage.Tick(5);
    ASSERT_TRUE(stage.Punch(hero, ATTACK_RIGHT_HAND, hero->GetPosition() + b2Vec2(-12, 2)));
    // Measured with no victim added yet, this is the length that the landing punch must undercut.
    const int missLength = stage.TickUntilAttackEnds(hero);
    stage.Tick(20);

    Ragdoll* victim = stage.AddFighter(4);
    stage.Tick(30);
    const float strength = hero->GetBone()->GetStrength();
    // Clears away the miss, so that the counts below belong to the landing punch alone.
    stage.sound->played.clear();
    stage.words.words.clear();
    ASSERT_TRUE(stage.Punch(hero, ATTACK_RIGHT_HAND, hero->GetPosition() + b2Vec2(12, 2)));
    int touchingTicks = 0, length = 0;
    while (hero->GetBone()->IsAttacking() && length < 120) {
        // Read before the tick, which both counts the time down and halves it. With 16 left and
        // two bodies touching, at most 16 * 0.25 = 4 may remain.
        const float before = hero->GetBone()->attackTime;
        stage.Tick();
        ++length;
        const int n = Touching(glove, victim);
        if (n == 0) continue;
        ++touchingTicks;
        // Halved once for every touching body of the victim, besides the tick's own count.
        EXPECT_LE(hero->GetBone()->attackTime, before * std::pow(0.5f, n) + 1e-4f) << length;
    }
    // Several touching ticks are needed for the single hit below to mean anything: one touch could
    // land one hit even without a limit per punch.
    EXPECT_GE(touchingTicks, 3);
    EXPECT_LT(length, missLength);
    auto hits = stage.HitsOn(victim);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].damage, 60 + strength);
    EXPECT_EQ(hits[0].hurting, 60);
    EXPECT_GT(hits[0].direction.x, 0.5f);
    EXPECT_TRUE(stage.HitsOn(victim, HIT_BODY).empty());
    EXPECT_EQ(stage.Played("attack_impact_strong"), 1);
    EXPECT_EQ(stage.Played("slash"), 0);  // a glove swings silently
    EXPECT_EQ(stage.WordsOf(SOUND_TEXT_BOP_COMBO), 1);
    EXPECT_GT(victim->GetBone()->GetBody(BODY_CHEST)->GetLinearVelocity().x, 5);  // knocked away
    EXPECT_EQ(glove->GetMeleeDistance(), 0);
    EXPECT_FALSE(glove->IsStabItem());
}

TEST_F(Worn, AGloveWithOneUseGoesAfterItsFirstLandedPunch) {
    struct Case {
        int uses;
        bool kept;
    } cases[] = {{1, false}, {1000000000, true}};
    // With 100000 health the victim outlasts both cases.
    Ragdoll* victim = stage.AddFighter(4, 0, 100000);
    stage.Tick(30);
    for (const Case& c : cases) {
        auto* glove = stage.Give<RDItemGlove>(hero);
        glove->uses = c.uses;
        stage.Tick(5);
        // The victim's hits add up over the cases, so each case looks for one more than before.
        const size_t hitsBefore = stage.HitsOn(victim).size();
        ASSERT_TRUE(stage.Punch(hero, ATTACK_RIGHT_HAND, victim->GetPosition() + b2Vec2(4, 1)));
        stage.TickUntilAttackEnds(hero);
        stage.Tick(15);
        EXPECT_EQ(stage.HitsOn(victim).size(), hitsBefore + 1) << c.uses;
        // Compares the pointer without reading through it, as a used-up glove may be gone by now.
        EXPECT_EQ(hero->GetUsingItem(BODY_RIGHT_HAND_BOX) == glove, c.kept) << c.uses;
        // A landed punch knocks the victim away. It is put back 4 units from the hero at its own
        // height and given 60 ticks to settle, so that the second case starts from a like
        // distance.
        victim->GetBone()->Teleport(b2Vec2(hero->GetPosition().x + 4, victim->GetPosition().y));
        stage.Tick(60);
    }
}

}  // namespace
