// Slow motion on the battle stage: the speed gem's timeline (the world slows, the player
// alone keeps the game speed in the speed force, everything speeds up again and the player
// comes back), a revenge while already slowed, giving up, and a copy of the new map after a
// map change.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/SlowMotion.h"
#include "game/SlowMotionDelegate.h"
#include "physics/control/SpeedForce.h"
#include "physics/core/PhysicWorld.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/Ragdoll.h"
#include "shell/GameGlobals.h"
#include "tests/support/scene/BattleStage.h"

namespace {

// The main screen's part: the one way the world speed changes.
struct SpeedOwner : SlowMotionDelegate {
    explicit SpeedOwner(PhysicWorld* w) : world(w) {}
    void ChangeSpeed(float s) override {
        world->SetWorldSpeed(s);
        WORLD_SPEED_RATIO = s;
    }
    float GetResumeSpeed() override { return resume; }
    PhysicWorld* world;
    float resume = 1.125f;
};

struct SlowStage : BattleStage {
    explicit SlowStage(SceneMapEnum map = MAP_FLAT_SHIP) : BattleStage(map), owner(&physics) {
        setting->gameSpeed = 1.125f;
        player = AddMapStill(0);
        player->SetType(RAGDOLL_PLAYER);
        own = player->GetBone();
        followed = player;
        owner.ChangeSpeed(1.125f);
        slow = std::make_unique<SlowMotion>(&owner, scene.get(), player);
        beforeScene = [this] { slow->Update(); };
    }
    ~SlowStage() override {
        beforeScene = nullptr;
        scene->StartEffect(nullptr, false);  // the scene forgets slow motion's filter first
        slow.reset();
    }
    int Played(const std::string& name) const {
        return static_cast<int>(std::count(sound->played.begin(), sound->played.end(), name));
    }
    SpeedOwner owner;
    Ragdoll* player;
    RDBone* own;
    std::unique_ptr<SlowMotion> slow;
};

}  // namespace

TEST(SlowMotion, TheSpeedGemSlowsTheWorldWhileThePlayerKeepsTheGameSpeed) {
    SlowStage stage;
    Ragdoll* bot = stage.AddMapStill(-30);
    stage.Frame(20);
    stage.slow->Action(900);
    EXPECT_TRUE(stage.slow->active);
    EXPECT_EQ(stage.scene->effect, stage.slow->effect);
    EXPECT_EQ(stage.Played("sound_slowing"), 1);
    ASSERT_TRUE(stage.slow->speedForce->IsInSpeedForce());
    RDBone* copy = stage.player->GetBone();

    // In 30 ticks the world is at 0.025 and the player's world at the game speed.
    stage.Frame(31);
    EXPECT_NEAR(WORLD_SPEED_RATIO, 0.025f, 1e-4f);
    EXPECT_NEAR(stage.physics.GetWorldSpeed(), 0.025f, 1e-4f);
    EXPECT_NEAR(stage.slow->speedForce->world->GetWorldSpeed(), 1.125f, 1e-4f);
    stage.Frame(30);
    EXPECT_NEAR(stage.sound->volume, 0, 1e-4f);

    // The player walks across the deck; the bot, told the same, hardly moves.
    const float from = copy->GetPosition().x, botFrom = bot->GetPosition().x;
    for (int i = 0; i < 150; ++i) {
        stage.player->Move(30);
        bot->Move(30);
        stage.Frame();
    }
    EXPECT_GT(copy->GetPosition().x - from, 8);
    EXPECT_LT(bot->GetPosition().x - botFrom, 1);

    // Tick 840: the speed-up; tick 900: back at the game speed and out of the speed force.
    stage.FrameUntil([&] { return stage.slow->speedUpTag != 0; }, 900);
    EXPECT_EQ(stage.Played("sound_fasting"), 1);
    EXPECT_TRUE(stage.slow->speedForce->IsInSpeedForce());
    const b2Vec2 at = copy->GetPosition();
    const int end = stage.FrameUntil([&] { return !stage.slow->active; }, 100);
    EXPECT_NEAR(end, 61, 2);
    EXPECT_NEAR(WORLD_SPEED_RATIO, 1.125f, 1e-4f);
    EXPECT_NEAR(stage.physics.GetWorldSpeed(), 1.125f, 1e-4f);
    EXPECT_NEAR(stage.sound->volume, 1, 1e-4f);
    stage.Frame(2);  // the blur, started in the same frame on its own timer, ends now
    EXPECT_EQ(stage.scene->effect, nullptr);
    EXPECT_FALSE(stage.slow->speedForce->IsInSpeedForce());
    EXPECT_EQ(stage.player->GetBone(), stage.own);
    EXPECT_TRUE(stage.own->IsEnable());
    EXPECT_LT(b2Distance(stage.own->GetPosition(), at), 3);
}

TEST(SlowMotion, ARevengeWhileSlowedOnlyArmsTheStopAndGivingUpRestoresTheSpeed) {
    SlowStage stage;
    stage.Frame(5);
    // The player's defeat: the world slows and stays slowed.
    stage.slow->DoSlowMotion();
    stage.Frame(200);
    EXPECT_NEAR(WORLD_SPEED_RATIO, 0.025f, 1e-4f);
    EXPECT_TRUE(stage.slow->active);
    // The revenge: no second slow-down, the stop 440 ticks on, the end at 500.
    stage.slow->Action(500);
    EXPECT_EQ(stage.slow->slowTag, 0);
    EXPECT_EQ(stage.Played("sound_slowing"), 1);
    EXPECT_TRUE(stage.slow->speedForce->IsInSpeedForce());
    const int stop = stage.FrameUntil([&] { return stage.slow->speedUpTag != 0; }, 600);
    EXPECT_NEAR(stop, 440, 2);
    const int end = stage.FrameUntil([&] { return !stage.slow->active; }, 100);
    EXPECT_NEAR(end, 60, 2);
    EXPECT_FALSE(stage.slow->speedForce->IsInSpeedForce());

    // A defeat given up: the world speeds up again, nothing to swap back.
    stage.slow->DoSlowMotion();
    stage.Frame(100);
    stage.owner.resume = 1.0f;  // a mode with a fixed speed
    stage.slow->Stop();
    stage.Frame(61);
    EXPECT_FALSE(stage.slow->active);
    EXPECT_NEAR(WORLD_SPEED_RATIO, 1.0f, 1e-4f);
    EXPECT_EQ(stage.player->GetBone(), stage.own);
}

TEST(SlowMotion, TheSpeedGemAfterAMapChangeRunsOnACopyOfTheNewMap) {
    SlowStage stage(MAP_FLAT_SHIP);
    auto statics = [](PhysicWorld* w) {
        int n = 0;
        for (b2Body* b = w->world->GetBodyList(); b; b = b->GetNext()) n += b->GetType() == b2_staticBody;
        return n;
    };
    EXPECT_EQ(statics(stage.slow->speedForce->world), 3);  // anchor, deck, walls
    stage.scene->ChangeMap(MAP_INFINITE_SHIP, false);
    stage.Frame(60);
    stage.slow->Action(300);
    EXPECT_EQ(stage.slow->cloneMapId, MAP_INFINITE_SHIP);
    EXPECT_EQ(statics(stage.slow->speedForce->world), 2);  // anchor, the endless deck
    ASSERT_TRUE(stage.slow->speedForce->IsInSpeedForce());
    stage.Frame(60);
    // The player stands on the copy of the new deck.
    EXPECT_TRUE(stage.player->GetBone()->IsTouchingGround());
    EXPECT_NEAR(stage.player->GetPosition().y, stage.scene->startPoint.y + 4.4f, 1.5f);
    stage.Frame(300);
    EXPECT_EQ(stage.player->GetBone(), stage.own);
}
