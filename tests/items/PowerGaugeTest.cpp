// The power gauge and its ki spots on real fighters: spots fly into the player and fill the
// gauge by 15 each, a tap on the bottle (a touch through the game's input, the camera
// anywhere) starts the power mode with its skill, plugin, stun rate and blast, the mode
// drains the gauge and a second tap ends it for its cost. The gauge removes only the plugin
// it added and lets go of a player that has left or a world that is deleted.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "items/HealthSpot.h"
#include "items/HealthSpotDelegate.h"
#include "items/PowerPotion.h"
#include "items/RagdollFactory.h"
#include "items/abilities/RDSkillFire.h"
#include "items/abilities/RDSkillKi.h"
#include "physics/ragdoll/RDPlugin.h"
#include "shell/GameGlobals.h"
#include "tests/support/ItemStage.h"

namespace {

class Collected : public HealthSpotDelegate {
public:
    void DidCollectHealthSpot() override { ++count; }
    int count = 0;
};

class PowerGauge : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(stage.started);
        stage.Floor();
        factory = std::make_unique<RagdollFactory>(&stage.physics, nullptr);
        RD_FACTORY = factory.get();
        player = stage.AddFighter(0);
        stage.Tick(20);
        // The fight's camera is elsewhere: the gauge is on the screen, not in the world.
        stage.Camera()->position.Set(30, 12);
        stage.Camera()->zoom = 1.4f;
        stage.Camera()->UpdateCamera();
        gauge = std::make_unique<PowerPotion>(player);
    }
    void TearDown() override {
        gauge.reset();
        RD_FACTORY = nullptr;
    }
    // Frames as a mode runs them: the mode's update (the gauge), then the fight.
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            gauge->Update();
            stage.Tick();
        }
    }
    // A finger on the bottle, then lifted in the next frame: a tap.
    b2Vec2 OnBottle() {
        GameCamera* camera = stage.Camera();
        camera->BackupCamera();
        camera->ResetCamera();
        const b2Vec2 p = camera->ConvertWorldToScreen(gauge->button->GetPosition());
        camera->RestoreCamera();
        return p;
    }
    void Press() {
        stage.Input()->TouchBegan(OnBottle());
        Frames();
    }
    void Lift() {
        stage.Input()->TouchEnded(OnBottle());
        Frames();
    }
    void Tap() {
        Press();
        Lift();
    }
    int StrongPlugins(Ragdoll* r) const {
        return static_cast<int>(std::count_if(r->plugins.begin(), r->plugins.end(),
                                              [](RDPlugin* p) { return p->type == RD_PLUGIN_STRONG_ATTACK; }));
    }
    bool Holds(Ragdoll* r, const RDPlugin* plugin) const {
        return std::find(r->plugins.begin(), r->plugins.end(), plugin) != r->plugins.end();
    }

    ItemStage stage;
    std::unique_ptr<RagdollFactory> factory;
    Ragdoll* player = nullptr;
    std::unique_ptr<PowerPotion> gauge;
};

TEST_F(PowerGauge, TheGaugeGivesThePlayerAYellowKiSkill) {
    auto* ki = dynamic_cast<RDSkillKi*>(player->skill);
    ASSERT_NE(ki, nullptr);
    EXPECT_EQ(ki->color.r, 0.8f);
    EXPECT_EQ(ki->color.b, 0.2f);
    EXPECT_EQ(ki->color.a, 0) << "unlit until the power mode";
    EXPECT_FALSE(player->IsBending());
    EXPECT_EQ(gauge->GetSize(), 10);
    EXPECT_EQ(gauge->power, 0);
    EXPECT_EQ(gauge->maxPower, 1000);
}

TEST_F(PowerGauge, SixtySevenSpotsFillTheGaugeFifteenAtATimeOnARunningPlayer) {
    gauge->AddManaSpot(b2Vec2(-40, 15), 67);
    player->Move(30);  // the target moves away
    std::vector<float> levels{0};
    for (int t = 0; t < 600 && !gauge->spots->spots.empty(); ++t) {
        Frames();
        if (gauge->power != levels.back()) levels.push_back(gauge->power);
        if (!player->GetBone()->IsMoving() && t < 200) player->Move(t % 2 ? 30 : -30);
    }
    EXPECT_TRUE(gauge->spots->spots.empty()) << "every spot arrived and faded";
    EXPECT_EQ(stage.Played("absorb"), 67);
    ASSERT_GE(levels.size(), 3u);
    EXPECT_EQ(levels.back(), 1000) << "capped at the 67th";
    EXPECT_NEAR(levels[levels.size() - 2], 990, 1e-3);
    for (size_t i = 1; i + 1 < levels.size(); ++i) {
        const float step = levels[i] - levels[i - 1];
        EXPECT_NEAR(std::fmod(step, 15), 0, 1e-3) << "at " << levels[i];
    }
}

TEST_F(PowerGauge, ASpotCountsOnceThenSitsOnTheTargetAndFadesOverTwentyFrames) {
    Collected heard;
    HealthSpot flock(&heard);
    const b2Vec2 target(3, 4);
    flock.AddHealdSpot(b2Vec2(-20, 4), 4);
    ASSERT_EQ(flock.spots.size(), 4u);
    // They leave evenly spread: four directions a quarter turn apart, 0.1 a tick.
    for (size_t i = 0; i < 4; ++i) {
        const b2Vec2& a = flock.spots[i].velocity;
        const b2Vec2& b = flock.spots[(i + 1) % 4].velocity;
        EXPECT_NEAR(a.Length(), 0.1f, 1e-5);
        EXPECT_NEAR(b2Dot(a, b), 0, 1e-4);
    }
    int frames = 0;
    while (heard.count == 0 && frames < 300) {
        flock.Update(target);
        ++frames;
    }
    ASSERT_GE(heard.count, 1);
    const auto first =
        std::find_if(flock.spots.begin(), flock.spots.end(), [](const StructKiSpot& s) { return s.absorbed; });
    ASSERT_NE(first, flock.spots.end());
    EXPECT_EQ(first->alpha, 1);
    const size_t index = static_cast<size_t>(first - flock.spots.begin());
    for (int n = 1; n < 20; ++n) {
        flock.Update(target + b2Vec2(0.5f, 0));
        ASSERT_LT(index, flock.spots.size());
        EXPECT_EQ(flock.spots[index].position, target + b2Vec2(0.5f, 0)) << "it rides on the target";
    }
    EXPECT_LE(heard.count, 4);
    while (!flock.spots.empty() && frames < 600) {
        flock.Update(target);
        ++frames;
    }
    EXPECT_EQ(heard.count, 4) << "one report per spot";

    // Nothing from a count below one or a point that is not finite, and a lost target
    // leaves the spots where they are.
    flock.AddHealdSpot(b2Vec2(0, 0), 0);
    flock.AddHealdSpot(b2Vec2(0, 0), -3);
    flock.AddHealdSpot(b2Vec2(NAN, 0), 2);
    EXPECT_TRUE(flock.spots.empty());
    flock.AddHealdSpot(b2Vec2(0, 0), 1);
    flock.Update(b2Vec2(INFINITY, 0));
    EXPECT_EQ(flock.spots[0].position, b2Vec2(0, 0));
}

TEST_F(PowerGauge, ATapStartsThePowerModeFromTwoHundredFifty) {
    RDBone* bone = player->GetBone();
    gauge->power = 249.9f;
    Tap();
    EXPECT_FALSE(player->IsBending());
    EXPECT_EQ(StrongPlugins(player), 0);
    EXPECT_EQ(stage.Played("aura_start"), 0);

    gauge->power = 250;
    bone->hurtingTime = 40;
    bone->StartFrozen(100);
    Press();
    EXPECT_FALSE(player->IsBending()) << "a click is a lift on the bottle";
    Lift();
    EXPECT_TRUE(player->IsBending());
    EXPECT_TRUE(gauge->IsPowerMode());
    EXPECT_EQ(StrongPlugins(player), 1);
    EXPECT_EQ(bone->GetHurtingTime(), 0);
    EXPECT_FALSE(bone->IsFrozen());
    EXPECT_EQ(bone->GetHurtingTimeRate(), 2) << "stun wears off twice as fast";
    EXPECT_EQ(stage.Played("aura_start"), 1);
    EXPECT_EQ(stage.WordsOf(SOUND_TEXT_KI), 1);
    EXPECT_GT(gauge->blast, 0);
    EXPECT_NEAR(gauge->power, 249, 1e-3) << "starting costs nothing; one tick drained";

    // One a tick until empty; then the mode ends and what it gave is taken back.
    int ticks = 1;
    while (player->IsBending() && ticks < 400) {
        Frames();
        ++ticks;
    }
    EXPECT_EQ(ticks, 250);
    EXPECT_EQ(gauge->power, 0);
    Frames();
    EXPECT_EQ(StrongPlugins(player), 0);
    EXPECT_EQ(bone->GetHurtingTimeRate(), 1);
}

TEST_F(PowerGauge, ASecondTapEndsThePowerModeForItsCost) {
    const struct { float left, after; } cases[] = {{300, 50}, {200, 0}};
    for (const auto& c : cases) {
        gauge->power = 1000;
        Tap();
        ASSERT_TRUE(player->IsBending());
        Press();
        gauge->power = c.left;
        Lift();
        EXPECT_FALSE(player->IsBending()) << c.left;
        EXPECT_EQ(gauge->power, c.after) << c.left;
        EXPECT_EQ(StrongPlugins(player), 0);
        Frames(30);  // the blast is over
    }
}

TEST_F(PowerGauge, TheBlastPushesEachEnemyWithinReachOnce) {
    player->GetBone()->Teleport(b2Vec2(0, player->GetPosition().y));
    Ragdoll* near = stage.AddStill(10, 0, 1000, true);
    Ragdoll* late = stage.AddStill(-40, 0, 1000, true);  // comes into reach during the blast
    Ragdoll* far = stage.AddStill(27.5f, 0, 1000, true);
    Ragdoll* mate = stage.AddTeammate(player, -6);
    Frames(20);
    const float nearX = near->GetPosition().x;
    gauge->power = 1000;
    Press();
    stage.Input()->TouchEnded(OnBottle());
    gauge->Update();  // the click starts the blast, which pushes at once
    ASSERT_EQ(stage.HitsOn(near, HIT_PUSH).size(), 1u);
    const auto hit = stage.HitsOn(near, HIT_PUSH)[0];
    EXPECT_EQ(hit.damage, 0);
    EXPECT_GT(hit.hurting, 0);
    EXPECT_NEAR(hit.direction.x, 1, 0.05);
    stage.Tick();
    int updates = 1;
    while (gauge->blast > 0 && updates < 40) {
        if (updates == 5) late->GetBone()->Teleport(b2Vec2(-20, late->GetPosition().y));
        Frames();
        ++updates;
    }
    EXPECT_EQ(updates, 12) << "1 - 0.09 an update";
    EXPECT_EQ(stage.HitsOn(near, HIT_PUSH).size(), 1u) << "once per blast";
    EXPECT_EQ(stage.HitsOn(late, HIT_PUSH).size(), 1u);
    EXPECT_TRUE(stage.HitsOn(far, HIT_PUSH).empty());
    EXPECT_TRUE(stage.HitsOn(mate, HIT_PUSH).empty()) << "the own side";
    EXPECT_GT(near->GetPosition().x, nearX + 2) << "thrown away from the player";
    EXPECT_LT(late->GetPosition().x, -21);

    // After the blast nobody is pushed, however close.
    far->GetBone()->Teleport(b2Vec2(8, far->GetPosition().y));
    Frames(30);
    EXPECT_TRUE(stage.HitsOn(far, HIT_PUSH).empty());
}

TEST_F(PowerGauge, OutsidePowerModeOnlyItsOwnPluginIsTakenAway) {
    // A strong attack of the fighter's own (a boss's) stays through frames and power modes.
    RDPlugin* own = factory->CreateRDPlugin(RD_PLUGIN_STRONG_ATTACK);
    player->AddPlugin(own);
    Frames(5);
    EXPECT_TRUE(Holds(player, own));
    gauge->power = 1000;
    Tap();
    ASSERT_EQ(StrongPlugins(player), 2);
    Tap();
    ASSERT_FALSE(player->IsBending());
    EXPECT_EQ(StrongPlugins(player), 1);
    EXPECT_TRUE(Holds(player, own));

    // Someone else removed the gauge's plugin meanwhile: the fighter's own is kept.
    Frames(30);
    Tap();
    ASSERT_EQ(StrongPlugins(player), 2);
    player->RemovePlugin(RD_PLUGIN_STRONG_ATTACK);  // the last one: the gauge's
    Tap();
    Frames();
    EXPECT_TRUE(Holds(player, own));
    EXPECT_EQ(StrongPlugins(player), 1);

    // Without mana the skill stays off, and the plugin goes again in the same update.
    Frames(30);
    player->GetBone()->SetMana(0);
    Tap();
    EXPECT_FALSE(player->IsBending());
    EXPECT_EQ(StrongPlugins(player), 1);
    EXPECT_EQ(player->GetBone()->GetHurtingTimeRate(), 1);
    EXPECT_EQ(stage.Played("aura_start"), 3) << "the blast still went off";

    // Deleted, the gauge takes its skill back and leaves the rest.
    gauge.reset();
    EXPECT_EQ(player->skill, nullptr);
    EXPECT_TRUE(Holds(player, own));
}

TEST_F(PowerGauge, ASkillGivenLaterStaysWhenTheGaugeIsDeleted) {
    RDSkill* fire = factory->CreateRDSkill(SKILL_FIRE);
    player->SetSkill(fire);
    Frames(3);
    gauge.reset();
    EXPECT_EQ(player->skill, fire);
}

TEST_F(PowerGauge, APlayerThatLeftIsNeverTouchedAgain) {
    gauge->power = 600;
    Tap();
    ASSERT_TRUE(player->IsBending());
    gauge->AddManaSpot(b2Vec2(20, 10), 5);
    Frames(3);
    player->ForceDead(0);
    Frames();  // the world removes and deletes the player
    ASSERT_TRUE(stage.ragdolls->GetAllRagdolls().empty());
    EXPECT_EQ(gauge->GetPlayer(), nullptr);
    // The gauge goes on: updates, taps and drawing touch nothing of the player (the
    // sanitized build would see it), and its spots still arrive where it was last seen.
    const float left = gauge->power;
    Tap();
    Frames(200);
    gauge->Draw(stage.Graphic());
    EXPECT_EQ(gauge->power, left + 5 * 15);
    EXPECT_TRUE(gauge->spots->spots.empty());

    // A new fighter in the world is nobody the gauge knows.
    Ragdoll* other = stage.AddFighter(4);
    Frames(5);
    gauge.reset();
    EXPECT_TRUE(other->plugins.empty());
    EXPECT_EQ(other->skill, nullptr);
}

TEST_F(PowerGauge, AWorldDeletedBeforeTheGaugeTakesThePlayerWithIt) {
    gauge->power = 600;
    Tap();
    ASSERT_TRUE(player->IsBending());
    stage.ragdolls.reset();  // as a screen that deletes its world before its mode
    EXPECT_EQ(gauge->GetPlayer(), nullptr);
    gauge->Update();
    gauge->Draw(stage.Graphic());
    gauge.reset();  // no world to leave, no player to undo
    stage.ragdolls = std::make_unique<RagdollWorld>(&stage.screen);
}

TEST_F(PowerGauge, AGaugeWithoutAPlayerOnlyFillsAndDraws) {
    PowerPotion lone(nullptr);
    lone.AddManaSpot(b2Vec2(5, 5), 3);
    for (int i = 0; i < 100; ++i) lone.Update();
    lone.ButtonClickEventHandler(lone.button);
    lone.Draw(stage.Graphic());
    EXPECT_EQ(lone.power, 45);
}

}  // namespace
