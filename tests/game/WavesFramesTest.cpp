// Pictures of the waves mode on the battle stage: the first wave's start with the HUD (the
// player's panel, the wave label, the kill counter, the weapon bag and the power gauge),
// the first enemies brought in by ship with their cards, and the fight after a kill,
// written as tests/frames/waves_first_wave.png under the build tree.
#include <gtest/gtest.h>

#include "game/hud/InfoDisplayer.h"
#include "game/modes/WavesGame.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/Ragdoll.h"
#include "physics/ragdoll/RagdollWorld.h"
#include "platform/FileUtils.h"
#include "shell/GameContext.h"
#include "shell/GameImageManager.h"
#include "tests/support/StageFilm.h"
#include "tests/support/game/ModeStage.h"

namespace {
constexpr int kW = 960;
constexpr int kH = 540;
}  // namespace

TEST(WavesFrames, TheFirstWaveArrivesWithItsCardsAndTheCounterFollowsTheKills) {
    ModeStage stage(MAP_FLAT_SHIP, platform::Backend::Headless, kW, kH);
    ASSERT_TRUE(stage.started);
    stage.setting->level = 3;
    stage.setting->coins = 420;
    stage.setting->nextLevelScore = 1365;
    stage.setting->experience = 600;
    stage.setting->bagWeapons = {2, 1, 0};
    stage.setting->weaponStock = {2, 3, 1, 5};
    auto* game = stage.Start<WavesGame>();
    StageFilm film(stage, kW, kH, 2);
    auto shoot = [&] { film.Frame([&](GameGraphic* g) { stage.scene->Draw(g); }, true); };

    stage.Run(12);  // the zoom has eased in
    shoot();
    stage.RunUntil([&] { return stage.ragdolls->GetEnemyCount() >= 2; }, 1200);
    stage.Run(30);
    ASSERT_GE(game->ownEnemies.size(), 2u);
    EXPECT_EQ(game->infoDisplayer->enemyCards.size(), game->ownEnemies.size());
    shoot();

    Ragdoll* first = game->ownEnemies.front();
    first->GetBone()->BeAttacked(first->GetBody(BODY_HEAD), 1e6f, 10, b2Vec2(1, 0), HIT_PUSH, nullptr);
    EXPECT_EQ(game->kills, 1);
    stage.Run(60);
    shoot();
    stage.RunUntil([&] { return game->infoDisplayer->enemyCards.size() < game->ownEnemies.size() + 1; }, 200);
    stage.Run(120);
    shoot();
    EXPECT_TRUE(film.Write("waves_first_wave"));
    EXPECT_TRUE(platform::FileUtils::FileExists(PictureStrip::FramePath("waves_first_wave")));
    EXPECT_EQ(stage.context->imageManager->FallbackCount(), 0);
}
