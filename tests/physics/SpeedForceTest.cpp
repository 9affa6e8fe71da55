// The speed force: the player fights on in a copy of its body in a world of its own at the
// game speed while the battle world crawls; leaving brings the copy's health and place back;
// a stun carries over for 30 ticks; a second entry changes nothing; and however the speed
// force and the fighter are deleted (either first, inside or out, or the world rebuilt while
// inside) no body is freed twice or left behind (the sanitizer build checks that).
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "physics/control/SpeedForce.h"
#include "physics/core/CorePhysicUtility.h"
#include "physics/core/Geometry.h"
#include "physics/core/PhysicWorld.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/Ragdoll.h"
#include "shell/GameActionManager.h"
#include "shell/GameContext.h"
#include "shell/Setting.h"
#include "tests/support/FightStage.h"

namespace {

// A second world with the stage's floor: what the battle scene's clone holds.
PhysicWorld* FloorWorld() {
    auto* world = new PhysicWorld();
    world->world->SetAllowSleeping(false);
    Geometry g;
    g.type = GEOMETRY_SOLID_EDGES;
    g.vertices = {b2Vec2(-300, 0), b2Vec2(300, 0)};
    CorePhysicUtility::CreateLayerBone(world->world, {g});
    return world;
}

struct ForceStage : FightStage {
    ForceStage() {
        auto* setting = new Setting();
        setting->gameSpeed = 1.125f;
        context->setting = setting;
        Floor();
        player = AddFighter(0);
        own = player->GetBone();
        force = std::make_unique<SpeedForce>(FloorWorld(), player);
    }
    ~ForceStage() override { force.reset(); }
    // A frame: the battle world, the speed force's world, the fighters, the timers.
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Tick();
            if (force) force->Update();
            GameActionManager::Process();
        }
    }
    Ragdoll* player;
    RDBone* own;
    std::unique_ptr<SpeedForce> force;
};

}  // namespace

TEST(SpeedForce, ThePlayerFightsOnAtGameSpeedWhileTheBattleCrawlsAndComesBackWhereItWas) {
    ForceStage stage;
    ASSERT_NE(stage.force->cloneBone, nullptr);
    Ragdoll* slowed = stage.AddFighter(-40);
    stage.Frame(20);
    stage.physics.SetWorldSpeed(0.025f);

    stage.force->EnterSpeedForce();
    ASSERT_TRUE(stage.force->IsInSpeedForce());
    RDBone* copy = stage.player->GetBone();
    EXPECT_EQ(copy, stage.force->cloneBone);
    EXPECT_EQ(copy->GetWorld(), stage.force->world);
    EXPECT_FALSE(stage.own->IsEnable());
    EXPECT_NEAR(copy->GetPosition().x, stage.own->GetPosition().x, 1e-3f);
    // Its world eases from the battle's speed to the game speed in 30 plain ticks.
    EXPECT_FLOAT_EQ(stage.force->world->GetWorldSpeed(), 0.025f);
    stage.Frame(31);
    EXPECT_FLOAT_EQ(stage.force->world->GetWorldSpeed(), 1.125f);
    EXPECT_FLOAT_EQ(stage.physics.GetWorldSpeed(), 0.025f);

    // Both walk: the player covers ground, the fighter in the slowed world hardly moves.
    const float playerFrom = copy->GetPosition().x, slowedFrom = slowed->GetPosition().x;
    for (int i = 0; i < 120; ++i) {
        stage.player->Move(30);
        slowed->Move(30);
        stage.Frame();
    }
    const float playerWalked = copy->GetPosition().x - playerFrom;
    EXPECT_GT(playerWalked, 8);
    EXPECT_LT(slowed->GetPosition().x - slowedFrom, playerWalked / 5);

    // Health lost inside stays lost; the own body comes back where the copy was.
    copy->SetHealth(copy->GetHealth() - 250);
    const b2Vec2 at = copy->GetPosition();
    stage.force->OutSpeedForce();
    EXPECT_FALSE(stage.force->IsInSpeedForce());
    EXPECT_EQ(stage.player->GetBone(), stage.own);
    EXPECT_TRUE(stage.own->IsEnable());
    EXPECT_EQ(stage.own->GetHealth(), 750);
    EXPECT_NEAR(b2Distance(stage.own->GetPosition(), at), 0, 1e-3f);
    // The copy's world is no longer stepped.
    const b2Vec2 parked = copy->GetPosition();
    stage.Frame(30);
    EXPECT_EQ(copy->GetPosition(), parked);
}

TEST(SpeedForce, AStunCarriesOver30TicksAndASecondEntryChangesNothing) {
    ForceStage stage;
    stage.Frame(20);
    stage.own->BeAttacked(nullptr, 0, 300, b2Vec2(0, 0), HIT_PUSH, nullptr);
    ASSERT_TRUE(stage.own->IsHurting());
    stage.force->EnterSpeedForce();
    RDBone* copy = stage.force->cloneBone;
    EXPECT_TRUE(copy->IsHurting());
    const int tween = stage.force->speedTag;
    EXPECT_NE(tween, 0);
    stage.force->EnterSpeedForce();  // already inside: no second swap, no new tween
    EXPECT_EQ(stage.player->GetBone(), copy);
    EXPECT_EQ(stage.force->speedTag, tween);
    const int stunned = [&] {
        for (int i = 1; i <= 100; ++i) {
            stage.Frame();
            if (!copy->IsHurting()) return i;
        }
        return 100;
    }();
    EXPECT_LE(stunned, 40);
    EXPECT_GE(stunned, 10);
    // Leaving while stunned leaves the own body free.
    copy->BeAttacked(nullptr, 0, 300, b2Vec2(0, 0), HIT_PUSH, nullptr);
    stage.force->OutSpeedForce();
    EXPECT_FALSE(stage.own->IsHurting());
    stage.force->OutSpeedForce();  // outside already: nothing
    EXPECT_EQ(stage.player->GetBone(), stage.own);
}

TEST(SpeedForce, ANewWorldWhileInsideMovesThePlayerOntoANewCopyKeepingItsSpeed) {
    ForceStage stage;
    stage.Frame(5);
    stage.force->EnterSpeedForce();
    stage.Frame(40);
    RDBone* oldCopy = stage.player->GetBone();
    oldCopy->SetHealth(600);
    PhysicWorld* next = FloorWorld();
    stage.force->SetWorld(next);
    ASSERT_TRUE(stage.force->IsInSpeedForce());
    EXPECT_EQ(stage.force->world, next);
    EXPECT_EQ(stage.player->GetBone()->GetWorld(), next);
    EXPECT_EQ(stage.player->GetBone()->GetHealth(), 600);
    EXPECT_FLOAT_EQ(next->GetWorldSpeed(), 1.125f);
    stage.Frame(30);
    stage.force->OutSpeedForce();
    EXPECT_EQ(stage.player->GetBone(), stage.own);
    EXPECT_EQ(stage.own->GetHealth(), 600);
    // The same world again changes nothing.
    RDBone* copy = stage.force->cloneBone;
    stage.force->SetWorld(next);
    EXPECT_EQ(stage.force->cloneBone, copy);
}

TEST(SpeedForce, WhoeverIsDeletedFirstEachBodyIsFreedOnce) {
    // The speed force goes first while the player is inside: the player gets its body back.
    {
        ForceStage stage;
        stage.force->EnterSpeedForce();
        stage.Frame(10);
        stage.force.reset();
        EXPECT_EQ(stage.player->GetBone(), stage.own);
        EXPECT_TRUE(stage.own->IsEnable());
        stage.Frame(10);
    }
    // The player goes first, inside or outside; the speed force lives on, then goes.
    for (bool inside : {true, false}) {
        SCOPED_TRACE(inside);
        ForceStage stage;
        if (inside) stage.force->EnterSpeedForce();
        stage.Frame(10);
        stage.player->ForceDead(0);
        stage.Frame(3);
        ASSERT_EQ(stage.screen.goodbyes.size(), 1u);
        EXPECT_FALSE(stage.force->IsInSpeedForce());
        stage.force->EnterSpeedForce();
        stage.force->OutSpeedForce();
        stage.force->SetWorld(FloorWorld());
        stage.Frame(5);
        stage.force.reset();
    }
    // The whole ragdoll world torn down under the speed force while inside.
    {
        ForceStage stage;
        stage.force->EnterSpeedForce();
        stage.Frame(5);
        stage.ragdolls.reset();
        stage.force.reset();
    }
}
