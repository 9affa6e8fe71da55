// Two fighters punch up the swords lying in front of them and fight with them until one is
// beaten, with the sound words, smoke, shock waves and damage numbers of the main screen. A
// strip of frames drawn with the real skin and pictures through the headless GL backend goes
// to tests/frames/sword_fight.png under the build tree.
#include <cmath>
#include <cstdio>

#include <gtest/gtest.h>

#include "items/weapons/RDItemSabre.h"
#include "items/weapons/RDItemSword.h"
#include "items/worldplugins/RDWPDizzyEffect.h"
#include "items/worldplugins/RDWPScoreEffect.h"
#include "items/worldplugins/RDWPSmackEffect.h"
#include "items/worldplugins/RDWPSmokeEffect.h"
#include "items/worldplugins/RDWPSoundText.h"
#include "shell/GameActionManager.h"
#include "shell/GameImageManager.h"
#include "shell/GameSprite.h"
#include "tests/support/ItemStage.h"
#include "tests/support/StageFilm.h"

namespace {

// Plays one duel through a single frame loop. From frame 61 on, each frame lets both Swordsman
// controllers act, ticks the stage, runs the game actions, notes when red dies and when it leaves
// the ragdoll list, and films the scene. The controllers only start or stop walks and throw
// punches; hits, death and removal come out of the ticks. The outcome is checked once the loop has
// ended.
constexpr int kW = 480, kH = 300;

// Walks up to the other fighter and swings when in reach of the blade.
struct Swordsman {
    Ragdoll* self;
    RDItemMelee* blade;
    float reach;
    int swingEvery;
    // Far enough back that the first swing need not wait: at frame 61 the gap is 1061, well over
    // the swingEvery values used here.
    int lastSwing = -1000;
    bool walking = false;

    // Gives up the turn while either fighter is dead or self is hurting or mid-attack, so a walk
    // or punch starts only from a free state. Otherwise it closes the distance in x first, and
    // stops walking before it swings.
    void Frame(Ragdoll* other, int frame, ItemStage& stage) {
        RDBone* bone = self->GetBone();
        if (!self->IsAlive() || !other->IsAlive() || bone->IsHurting() || bone->IsAttacking()) return;
        const float dx = other->GetPosition().x - self->GetPosition().x;
        if (std::fabs(dx) > reach) {
            if (!bone->IsMoving()) self->Move(dx > 0 ? 3.f : -3.f);
            return;
        }
        if (bone->IsMoving()) self->StopMoving();
        // The wait runs from the last swing, hit or miss: after one at frame 100 with swingEvery
        // 34, the next comes at frame 134 at the earliest.
        if (frame - lastSwing < swingEvery) return;
        stage.Punch(self, ATTACK_RIGHT_HAND, other->GetBone()->GetBodyPartPosition(BODY_CHEST) + b2Vec2(0, 1));
        lastSwing = frame;
    }
};

TEST(SwordFightFrames, TwoFightersTakeUpBladesAndFightUntilOneIsBeaten) {
    ItemStage stage(platform::Backend::Headless, kW, kH);
    ASSERT_TRUE(stage.started) << stage.host->LastError();
    stage.Floor();
    // The main screen's world plugins, in its order.
    stage.ragdolls->AddRDWorldPlugin(new RDWPSmokeEffect());
    stage.ragdolls->AddRDWorldPlugin(new RDWPSmackEffect());
    stage.ragdolls->AddRDWorldPlugin(new RDWPDizzyEffect());
    auto* words = new RDWPSoundText();
    stage.ragdolls->AddRDWorldPlugin(words);
    stage.ragdolls->AddRDWorldPlugin(new RDWPScoreEffect());

    Ragdoll* blue = stage.AddFighter(-9);
    Ragdoll* red = stage.AddFighter(9);
    stage.Dress(blue, GameColor(0.13f, 0.27f, 0.61f, 1), "game_images/skin/stick/head/head3");
    stage.Dress(red, GameColor(0.66f, 0.16f, 0.12f, 1), "game_images/skin/stick/head/head8");
    for (Ragdoll* r : {blue, red}) {
        r->SetGameSoundText(words);
        r->SetPickupItemAbility(false, true);
        r->GetBone()->SetHealthMax(900);
    }
    red->GetBone()->SetStrength(60);
    red->SetDyingTime(40);
    auto* sword = stage.Make<RDItemSword>(-6);
    auto* sabre = stage.Make<RDItemSabre>(6);
    for (RDItemMelee* blade : {static_cast<RDItemMelee*>(sword), static_cast<RDItemMelee*>(sabre)}) {
        blade->SetGameSoundText(words);
        stage.ragdolls->AddItem(blade);
    }

    StageFilm strip(stage, kW, kH);
    GameCamera* camera = stage.Camera();
    camera->zoom = 2.6f;
    // The checks at the end need blue to win, and these numbers lean its way: blue swings from 9.5
    // away, at best every 34 frames, red from 8.5, at best every 47.
    Swordsman fighters[] = {{blue, sword, 9.5f, 34}, {red, sabre, 8.5f, 47}};
    int pickedUp = 0, removedAt = -1, diedAt = -1;
    for (int frame = 0; frame < 1500 && removedAt < 0; ++frame) {
        const bool bothThere = stage.ragdolls->GetAllRagdolls().size() == 2;
        if (frame == 20) {  // each punches up the blade at its feet
            stage.Punch(blue, ATTACK_RIGHT_HAND, blue->GetPosition() + b2Vec2(8, 2));
            stage.Punch(red, ATTACK_RIGHT_HAND, red->GetPosition() + b2Vec2(-8, 2));
        }
        if (frame > 60 && bothThere) {
            // Retried each frame until at least one blade has its owner, then fixed: 2 if both
            // were taken by then, 1 if only one was, which fails the check after the loop.
            if (pickedUp == 0) {
                pickedUp = (sword->owner == blue) + (sabre->owner == red);
                sword->uses = sabre->uses = 1000000000;  // they last the fight
            }
            fighters[0].Frame(red, frame, stage);
            fighters[1].Frame(blue, frame, stage);
        }
        stage.Tick();
        GameActionManager::Process();
        // bothThere was read before the tick, so a drop to one fighter is dated to the frame whose
        // tick caused it.
        if (bothThere && stage.ragdolls->GetAllRagdolls().size() == 1) removedAt = frame;
        if (diedAt < 0 && !red->IsAlive() && removedAt < 0) diedAt = frame;

        b2Vec2 centre = blue->GetPosition();
        if (removedAt < 0) centre = 0.5f * (centre + red->GetPosition());
        camera->position.Set(centre.x, 6);
        // Past frame 60 this keeps 80, 100, 120 and so on; the frames of the death and the removal
        // are kept even when they fall between.
        const bool keep =
            frame == 20 || frame == 40 || (frame > 60 && frame % 20 == 0) || frame == diedAt || frame == removedAt;
        strip.Frame([&](GameGraphic* g) { stage.ragdolls->Draw(g); }, keep);
    }

    EXPECT_EQ(pickedUp, 2);
    ASSERT_GE(diedAt, 0) << "nobody was beaten";
    EXPECT_GE(removedAt, 0);
    EXPECT_TRUE(blue->IsAlive());
    const auto blueHits = stage.HitsOn(red);
    EXPECT_GE(blueHits.size(), 3u);
    // A hit on red from anything but the sword, a bare fist included, fails here.
    for (const auto& h : blueHits) EXPECT_EQ(h.source, static_cast<RDItem*>(sword));
    EXPECT_GE(stage.Played("slash"), 3);
    EXPECT_GE(stage.Played("take_slash"), 3);
    EXPECT_EQ(stage.context->imageManager->FallbackCount(), 0);
    ASSERT_TRUE(strip.Write("sword_fight"));
    std::printf("sword fight: %zu sword hits, red beaten at frame %d, removed at %d, %zu frames kept\n",
                blueHits.size(), diedAt, removedAt, strip.Kept());
}

}  // namespace
