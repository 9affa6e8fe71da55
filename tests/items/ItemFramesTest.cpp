// Strips of a fighter throwing a rock that shatters on another, and of the three bombs
// bursting, drawn with the real pictures through the headless GL backend to tests/frames/
// under the build tree.
#include <gtest/gtest.h>

#include "items/effects/BrokenEffect.h"
#include "items/thrown/RDItemBomb.h"
#include "items/thrown/RDItemBombBlash.h"
#include "items/thrown/RDItemBombFrozen.h"
#include "items/thrown/RDItemRock.h"
#include "platform/Host.h"
#include "shell/GameCamera.h"
#include "shell/GameGraphic.h"
#include "tests/support/ItemStage.h"
#include "tests/support/StageFilm.h"

namespace {

constexpr int kW = 400, kH = 260;

// Both tests step the stage one tick at a time, pass each tick to Frame with a choice to keep it,
// then write the strip and count coloured pixels in chosen frames.
class ItemFrames : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so the tests may use hero and victim
    // without checking them.
    void SetUp() override {
        ASSERT_TRUE(stage.started) << stage.host->LastError();
        stage.Floor();
        hero = stage.AddFighter(-7);
        victim = stage.AddFighter(7);
        victim->GetSkin()->bodyColor = GameColor(0.66f, 0.16f, 0.12f, 1);
        hero->GetSkin()->bodyColor = GameColor(0.13f, 0.27f, 0.61f, 1);
        stage.Tick(30);
        stage.Camera()->zoom = 2.6f;
        stage.Camera()->position.Set(0, 6);
    }
    void Frame(bool keep) {
        film.Frame([this](GameGraphic* g) { stage.ragdolls->Draw(g); }, keep);
    }

    ItemStage stage{platform::Backend::Headless, kW, kH};
    // Built from stage, so it must stay declared after it: members are initialised in declaration
    // order.
    StageFilm film{stage, kW, kH};
    Ragdoll* hero = nullptr;
    Ragdoll* victim = nullptr;
};

TEST_F(ItemFrames, ARockThrownAtAFighterShatters) {
    auto* rock = stage.Give<RDItemRock>(hero);
    stage.Tick(5);
    ASSERT_TRUE(stage.Punch(hero, ATTACK_RIGHT_HAND, victim->GetBody(BODY_HEAD)->GetPosition()));
    int brokeAt = -1;
    // The rock starts in the hand, not in the world's item list, so the first 12 ticks run without
    // asking InWorld.
    for (int tick = 0; tick < 90 && (tick < 12 || stage.InWorld(rock)); ++tick) {
        stage.Tick();
        if (brokeAt < 0 && rock->brokenEffect) brokeAt = tick;
        // Every third tick until the rock breaks, then every fifth counted from the break: a break
        // at tick 14 keeps 14, 19 and 24.
        const bool keep = brokeAt < 0 ? tick % 3 == 0 : (tick - brokeAt) % 5 == 0;
        Frame(keep && film.Kept() < 12);
    }
    ASSERT_GE(brokeAt, 0);
    ASSERT_TRUE(film.Write("rock_shatter"));
    // Grey leaning to blue: (120, 125, 140) passes, while a brown with more red than blue fails.
    auto stone = [](const std::uint8_t* p) { return p[0] < 190 && p[2] < 215 && p[2] >= p[0] && p[2] - p[0] < 60; };
    // Tick 0 is kept on either branch of the rule above, so frame 0 is the first tick after the
    // punch.
    EXPECT_GT(film.Count(0, stone), 200);  // the rock in the hand
    EXPECT_EQ(stage.HitsOn(victim).size(), 1u);
}

TEST_F(ItemFrames, TheThreeBombsBurst) {
    auto warm = [](const std::uint8_t* p) { return p[0] > 200 && p[1] > 80 && p[1] < 190 && p[2] < 120; };
    auto icy = [](const std::uint8_t* p) { return p[0] < 150 && p[1] > 200 && p[2] > 200; };
    auto red = [](const std::uint8_t* p) { return p[0] > 200 && p[1] < 170 && p[2] < 170 && p[0] - p[1] > 60; };
    RDItemBomb* bombs[] = {stage.Give<RDItemBomb>(hero), nullptr, nullptr};
    for (int b = 0; b < 3; ++b) {
        if (b == 1) bombs[b] = stage.Give<RDItemBombFrozen>(hero);
        if (b == 2) bombs[b] = stage.Give<RDItemBombBlash>(hero);
        RDItemBomb* bomb = bombs[b];
        stage.Tick(40);
        ASSERT_TRUE(stage.Punch(hero, ATTACK_RIGHT_HAND, victim->GetPosition() + b2Vec2(-2, -4)));
        int burstAt = -1;
        const size_t first = film.Kept();
        // The fourth picture comes 20 ticks after the burst, so a burst later than tick 99 leaves
        // the round short and fails the count of 12 below.
        for (int tick = 0; tick < 120 && film.Kept() < first + 4; ++tick) {
            stage.Tick();
            if (burstAt < 0 && bomb->exploded) burstAt = tick;
            const int since = tick - burstAt;
            // Before the burst, burstAt is -1 and since is tick + 1, so without the first check
            // tick 3 would pass as 4.
            Frame(burstAt >= 0 && (since == 0 || since == 4 || since == 9 || since == 20));
        }
        ASSERT_GE(burstAt, 0) << b;
        stage.TickUntilAttackEnds(hero);
        stage.Tick(60);
        // Back to x = 7 at its present height, so the next bomb is thrown at a victim in the same
        // place.
        victim->GetBone()->Teleport(b2Vec2(7, victim->GetPosition().y));
        stage.Tick(30);
    }
    ASSERT_TRUE(film.Write("bomb_burst"));
    ASSERT_EQ(film.Kept(), 12u);
    // With four frames a bomb, frame 1 is the first bomb 4 ticks into its burst; 4 and 8 are the
    // burst ticks of the second and third.
    EXPECT_GT(film.Count(1, warm), 100);  // the orange burst
    EXPECT_GT(film.Count(4, icy), 300);   // the cyan flash
    EXPECT_GT(film.Count(8, red), 300);   // the red flash
}

}  // namespace
