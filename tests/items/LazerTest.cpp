// The laser on real fighters in a stepped world.
#include <gtest/gtest.h>

#include "items/weapons/LazerBeam.h"
#include "items/weapons/RDItemLazer.h"
#include "shell/GameGlobals.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"
#include "tests/items/ArmedHero.h"
#include "tests/support/ItemStage.h"

namespace {

class Lazer : public ArmedHero {
protected:
    // Fires the laser along the floor to the right; answers the frames until the shot.
    int Fire(RDItemLazer* laser) {
        EXPECT_TRUE(stage.Punch(hero, ATTACK_RIGHT_HAND, hero->GetPosition() + b2Vec2(100, 1.5f)));
        int n = 0;
        while (!laser->IsFiring() && n < 60) {
            stage.Tick();
            ++n;
        }
        return n;
    }
};

// Every fighter along the 500-unit beam is hit once, however many bodies touch it; the
// shooter's own group is never hit; a fighter on the ground is stopped and frozen for 15
// ticks, one in the air only hit.
TEST_F(Lazer, TheBeamHitsEachFighterOnItOnceAndFreezesThoseStandingOnTheGround) {
    Ragdoll* mate = stage.AddTeammate(hero, 20);
    Ragdoll* standing = stage.AddFighter(60);
    Ragdoll* far = stage.AddFighter(300);
    Ragdoll* jumping = stage.AddFighter(120);
    stage.Tick(20);
    auto* laser = stage.Give<RDItemLazer>(hero);
    stage.Tick(5);
    const float strength = hero->GetBone()->GetStrength();
    Fire(laser);
    ASSERT_TRUE(laser->IsFiring());
    EXPECT_TRUE(stage.InWorld(laser));
    EXPECT_EQ(hero->GetUsingItem(BODY_RIGHT_HAND_BOX), nullptr);
    EXPECT_EQ(stage.Played("throw_laser"), 1);
    EXPECT_EQ(stage.WordsOf(SOUND_TEXT_LAZER), 1);
    jumping->GetBone()->ForceJump(JUMP_UP, b2Vec2(0, 30));
    for (int i = 0; i < 3; ++i) stage.Tick();
    EXPECT_TRUE(standing->GetBone()->IsFrozen());
    EXPECT_FALSE(jumping->GetBone()->IsFrozen());
    stage.Tick(40);
    EXPECT_FALSE(stage.InWorld(laser));
    for (Ragdoll* v : {standing, far, jumping}) {
        auto hits = stage.HitsOn(v);
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].damage, 380 + strength);
        EXPECT_EQ(hits[0].hurting, 300);
        EXPECT_EQ(hits[0].source, static_cast<RDItem*>(laser));
    }
    EXPECT_TRUE(stage.HitsOn(mate).empty());
}

// At world speed 1.125 the beam fades by 0.045 a frame and the item dies in the 23rd
// frame after the shot; a fighter that walks into it while it fades is still hit.
TEST_F(Lazer, TheBeamFadesOutOverTwentyThreeFramesAndHitsLateComers) {
    WORLD_SPEED_RATIO = 1.125f;
    auto* laser = stage.Give<RDItemLazer>(hero);
    stage.Tick(5);
    Fire(laser);
    ASSERT_TRUE(laser->IsFiring());
    const float after = laser->alpha;
    Ragdoll* late = nullptr;
    int frames = 0;
    while (stage.InWorld(laser) && frames < 60) {
        if (frames == 10) late = stage.AddFighter(80);
        stage.Tick();
        ++frames;
    }
    EXPECT_NEAR(after, 1 - 0.045f, 1e-4f);  // the shot frame already faded once
    EXPECT_EQ(frames, 22);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(stage.HitsOn(late).size(), 1u);
}

// The beam runs from the striking hand along the punch: the beam sprite is 500 x 2 and
// its tail sits just behind the start.
TEST_F(Lazer, TheBeamStartsAtTheHandAndRunsAlongThePunch) {
    auto* laser = stage.Give<RDItemLazer>(hero);
    stage.Tick(5);
    Fire(laser);
    ASSERT_TRUE(laser->IsFiring());
    const b2Vec2 centre = laser->body->GetPosition();
    const b2Vec2 along = GameUtility::RotToVec(laser->body->GetAngle());
    EXPECT_GT(along.x, 0.99f);
    const b2Vec2 start = centre - 250 * along;
    EXPECT_LT((start - hero->GetPosition()).Length(), 8);  // at the hero's hand
    GameSprite* beam = laser->beam->beamSprite;
    GameSprite* tail = laser->beam->tailSprite;
    ASSERT_NE(beam, nullptr);
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(beam->width, 500);
    EXPECT_EQ(beam->height, 2);
    EXPECT_EQ(tail->height, 2);
    const float tailEnd = b2Dot(tail->position - beam->position, along) + tail->width / 2;
    EXPECT_NEAR(tailEnd, -250, 1e-3f);
}

}  // namespace
