// The idle fight behind the start menu, on the real main screen with the real world.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/ScreenMain.h"
#include "game/modes/AutoGame.h"
#include "items/worldplugins/RDWPFallingRescue.h"
#include "items/worldplugins/RDWPSoundText.h"
#include "physics/core/PhysicWorld.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDWorldPlugin.h"
#include "physics/ragdoll/Ragdoll.h"
#include "physics/ragdoll/RagdollWorld.h"
#include "scene/BattleScene.h"
#include "shell/GameContext.h"
#include "tests/support/game/GameHarness.h"

namespace {

// Counts the hits the world reports.
class HitCounter : public RDWorldPlugin {
public:
    void RagdollBeAttacked(Ragdoll*, b2Body*, float, const b2Vec2&, HitType, void*) override { ++hits; }
    int hits = 0;
};

// The game on a home with a level-3 record on the room ship (map 2) unless said otherwise.
class IdleFight : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<GameHarness>(GameHarness::FreshHome(
            "idle-fight", GameHarness::SettingText({{5, "1.125"}, {6, "1.1"}, {12, Map()}, {13, "3"}})));
        screen = game->RunToMainScreen();
        ASSERT_NE(screen, nullptr);
        idle = dynamic_cast<AutoGame*>(screen->gameProcess);
        ASSERT_NE(idle, nullptr);
    }
    void TearDown() override {
        if (counter && screen) screen->ragdollWorld->RemoveRDWorldPlugin(counter.get());
        game.reset();
    }
    virtual const char* Map() const { return "2"; }
    std::vector<Ragdoll*> Enemies() { return screen->ragdollWorld->GetEnemyRagdollList(); }

    std::unique_ptr<GameHarness> game;
    ScreenMain* screen = nullptr;
    AutoGame* idle = nullptr;
    std::unique_ptr<HitCounter> counter;
};

TEST_F(IdleFight, RunsOnTheSavedMapWithTheRescueAfterTheNinePlugins) {
    EXPECT_EQ(screen->processMode, PROCESS_AUTO);
    EXPECT_EQ(screen->battleScene->requestedMap, MAP_ROOM_SHIP);
    EXPECT_FALSE(screen->battleScene->IsChangingMap());
    EXPECT_EQ(screen->ragdollWorld->GetRDWorldPlugin(9), idle->rescue);
    EXPECT_EQ(static_cast<RDWorldPlugin*>(idle->soundText), screen->ragdollWorld->GetRDWorldPlugin(4));
    EXPECT_EQ(Enemies().size(), 1u) << "the first opponent is on its way";
    EXPECT_EQ(idle->GetTimeTick(), 0);
}

// A minute of the idle fight: blows land, nobody loses health, play time stays 0, and
// there is never more than one opponent.
TEST_F(IdleFight, HitsDealNoDamageAndOneOpponentFightsAtATime) {
    counter = std::make_unique<HitCounter>();
    screen->ragdollWorld->AddRDWorldPlugin(counter.get());
    for (int frame = 0; frame < 3600; ++frame) {
        game->RunFrames(1);
        for (Ragdoll* r : screen->ragdollWorld->GetAllRagdolls())
            ASSERT_EQ(r->GetBone()->GetHealth(), r->GetBone()->GetHealthMax()) << "frame " << frame;
        ASSERT_LE(Enemies().size(), 1u) << "frame " << frame;
    }
    EXPECT_GT(counter->hits, 10) << "they did fight";
    EXPECT_EQ(screen->playTime, 0);
    EXPECT_EQ(screen->player->GetBone()->GetStrength(), 0);
}

TEST_F(IdleFight, ANewOpponentComesOnlyOnceTheLastOneIsGone) {
    game->RunFrames(60);
    ASSERT_EQ(Enemies().size(), 1u);
    Ragdoll* first = Enemies()[0];
    first->ForceDead(20);
    int frames = 0;
    while (!Enemies().empty() && Enemies()[0] == first && frames < 60) {
        game->RunFrames(1);
        ++frames;
        ASSERT_LE(Enemies().size(), 1u);
    }
    // the last frame removed it (counted while it said goodbye); the next one sends another
    EXPECT_GE(frames, 17);
    EXPECT_LE(frames, 22);
    if (Enemies().empty()) game->RunFrames(1);
    ASSERT_EQ(Enemies().size(), 1u);
    EXPECT_TRUE(Enemies()[0]->IsAlive()) << "a new one";
}

struct SpawnCase {
    const char* name;
    const char* map;
    float playerX;  // in half-grounds: -1 the left end, 1 the right end
    float lo, hi;   // the window, in half-grounds less the offsets below
    float loOffset, hiOffset;
};

class SpawnWindow : public IdleFight, public ::testing::WithParamInterface<SpawnCase> {
protected:
    const char* Map() const override { return GetParam().map; }
};

// The 90-unit window around the player stays on the ground (less 8 on each side) and keeps
// its width there (on a ground narrower than that, the whole ground); the opponent comes
// from above the map.
TEST_P(SpawnWindow, KeepsItsWidthOnTheGround) {
    const SpawnCase& c = GetParam();
    const float half = (screen->battleScene->groundWidth - AutoGame::GROUND_MARGIN) / 2;
    RDBone* bone = screen->player->GetBone();
    bone->SetPosition(b2Vec2(c.playerX * (half + 10), bone->GetPosition().y));
    const float lo = c.lo * half + c.loOffset;
    const float hi = c.hi * half + c.hiOffset;
    float seenLo = 1e9f, seenHi = -1e9f;
    for (int i = 0; i < 400; ++i) {
        const b2Vec2 p = idle->GetSpawnPoint();
        ASSERT_GE(p.x, lo - 1e-3f);
        ASSERT_LE(p.x, hi + 1e-3f);
        EXPECT_FLOAT_EQ(p.y, 10 + screen->battleScene->mapHeight / 2);
        seenLo = std::min(seenLo, p.x);
        seenHi = std::max(seenHi, p.x);
    }
    EXPECT_GT(seenHi - seenLo, 0.9f * (hi - lo)) << "the whole window is used";
}

INSTANTIATE_TEST_SUITE_P(IdleFight, SpawnWindow,
                         ::testing::Values(SpawnCase{"player_left_of_the_ground", "1", -1, -1, -1, 0, 90},
                                           SpawnCase{"player_right_of_the_ground", "1", 1, 1, 1, -90, 0},
                                           SpawnCase{"player_in_the_middle", "1", 0, 0, 0, -45, 45},
                                           SpawnCase{"ground_narrower_than_the_window", "2", -1, -1, 1, 0, 0}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(IdleFight, TheZoomSliderZoomsAtOnceAndTheSpeedSliderOnlyRecords) {
    game->RunFrames(5);  // the start's zoom tween is under way
    screen->ChangeZoomAction(1.325f);
    EXPECT_FLOAT_EQ(screen->battleScene->zoom, 1.325f);
    game->RunFrames(90);
    EXPECT_FLOAT_EQ(screen->battleScene->zoom, 1.325f) << "the start's tween does not take it back";
    screen->ChangeSpeedAction(1.375f);
    EXPECT_FLOAT_EQ(idle->gameSpeed, 1.375f);
    EXPECT_FLOAT_EQ(screen->physicWorld->GetWorldSpeed(), 1.375f);
}

// Choosing the map already asked for leaves the arena alone; another map clears it, cards
// wait while it changes, and the idle fight starts again on the new map.
TEST_F(IdleFight, AMapChangeRestartsTheIdleFightThere) {
    game->RunFrames(30);
    Ragdoll* opponent = Enemies()[0];
    screen->DidSelectMap(MAP_ROOM_SHIP);
    EXPECT_TRUE(opponent->IsAlive());
    screen->DidSelectMap(MAP_GROUND_SHIP);
    EXPECT_FALSE(opponent->IsAlive());
    EXPECT_TRUE(screen->battleScene->IsChangingMap());
    screen->PlayAction(PLAY_VS_INFINITE);
    EXPECT_FALSE(screen->switchPending) << "no card while the map changes";
    int frames = 0;
    while (!screen->switchPending && frames < 200) {  // until the change is over
        game->RunFrames(1);
        ++frames;
    }
    ASSERT_TRUE(screen->switchPending);
    EXPECT_FALSE(screen->battleScene->IsChangingMap());
    EXPECT_EQ(screen->battleScene->requestedMap, MAP_GROUND_SHIP);
    game->RunFrames(1);  // the idle fight starts again, with a new opponent
    EXPECT_FALSE(screen->switchPending);
    EXPECT_NE(dynamic_cast<AutoGame*>(screen->gameProcess), nullptr);
    ASSERT_EQ(Enemies().size(), 1u);
    EXPECT_TRUE(Enemies()[0]->IsAlive());
}

}  // namespace
