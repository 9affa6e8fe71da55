// The waves mode on a real battle stage: the queues of each wave, the enemies' strength by
// wave, the bosses' arrival, experience and levels, kills and the wave cleared, removals,
// gems and skipping, the start guard.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/hud/InfoDisplayer.h"
#include "game/modes/WavesGame.h"
#include "items/PowerPotion.h"
#include "items/RDItemFood.h"
#include "items/RagdollFactory.h"
#include "items/worldplugins/RDWPFallingRescue.h"
#include "physics/control/RDControlAI.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDItem.h"
#include "physics/ragdoll/RDSkin.h"
#include "physics/ragdoll/Ragdoll.h"
#include "physics/ragdoll/RagdollWorld.h"
#include "scene/space/SpaceMessages.h"
#include "shell/Setting.h"
#include "tests/support/game/ModeStage.h"

namespace {

// A hit that takes all the fighter's health, reported as the world reports hits.
void Beat(Ragdoll* r) { r->GetBone()->BeAttacked(r->GetBody(BODY_HEAD), 1e6f, 10, b2Vec2(1, 0), HIT_PUSH, nullptr); }

std::vector<std::string> MessageTexts(ModeStage& stage) {
    std::vector<std::string> texts;
    for (SpaceMessage* m : stage.scene->messages->messages)
        if (auto* t = dynamic_cast<SpaceMessageText*>(m)) texts.push_back(t->text);
    return texts;
}

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

std::vector<Ragdoll*> Enemies(ModeStage& stage) { return stage.ragdolls->GetEnemyRagdollList(); }

}  // namespace

TEST(WavesGame, EachWaveQueuesTenOfTheLowerGroupsTenOfItsOwnGroupThenItsBosses) {
    struct Case {
        int wave, group, bosses;
    } cases[] = {{1, 0, 1},  {2, 1, 1},  {4, 3, 1},  {5, 4, 1},  {6, 0, 1}, {7, 1, 1},
                 {10, 4, 1}, {11, 0, 2}, {20, 4, 2}, {21, 0, 3}, {40, 4, 3}};
    const std::vector<int> groups[] = {{0, 1}, {2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}};
    WavesGame game(nullptr);
    for (const Case& c : cases) {
        for (int round = 0; round < 30; ++round) {
            SCOPED_TRACE(c.wave);
            game.wave = c.wave;
            game.GenerateBots();
            const std::vector<int>& q = game.enemyQueue;
            ASSERT_EQ(q.size(), 20u + static_cast<std::size_t>(c.bosses));
            auto plainIn = [&](int from, int to) { return std::count(q.begin() + from, q.begin() + to, -1); };
            // The lower half: ten plain bots in the first group of five, else five of the
            // groups below (the one just below twice as likely) among five plain ones.
            EXPECT_EQ(plainIn(0, 10), c.group == 0 ? 10 : 5);
            for (int i = 0; i < 10; ++i)
                if (q[i] != -1) {
                    EXPECT_LT(q[i], groups[c.group].front());
                }
            // The upper half: six of the wave's own group, four plain bots never side by side.
            EXPECT_EQ(plainIn(10, 20), 4);
            for (int i = 10; i < 20; ++i) {
                if (q[i] == -1) {
                    if (i > 10) {
                        EXPECT_NE(q[i - 1], -1) << i;
                    }
                } else {
                    const std::vector<int>& g = groups[c.group];
                    EXPECT_NE(std::find(g.begin(), g.end(), q[i]), g.end()) << q[i];
                }
            }
            for (int i = 20; i < static_cast<int>(q.size()); ++i) EXPECT_EQ(q[i], WavesGame::TIER_BOSS);
            // Helpers of the boss phase: ten, four of them plain, the rest of the lowest tiers.
            const std::vector<int>& h = game.bossPhaseQueue;
            ASSERT_EQ(h.size(), 10u);
            EXPECT_EQ(std::count(h.begin(), h.end(), -1), 4);
            for (int t : h) EXPECT_TRUE(t == -1 || t <= (c.group > 2 ? 7 : c.group > 1 ? 4 : c.group > 0 ? 3 : 1)) << t;
        }
    }
}

TEST(WavesGame, EnemiesGrowWithTheWaveAndTheAILevelIsClampedAtTheTop) {
    struct Case {
        int wave, tier;
        float health, strength;
        int aiLow, aiHigh;
    } cases[] = {
        {1, 0, 150, 100, 30, 50},  {5, 0, 270, 100, 45, 65},    {6, 0, 300, 120, 49, 69},
        {10, 1, 300, 120, 65, 85}, {11, 0, 360, 140, 69, 89},   {15, 1, 360, 140, 85, 100},
        {1, -1, 100, 50, 0, 30},   {6, -1, 200, 60, 19, 49},    {14, 12, 800, 140, 81, 100},
        {1, 13, 950, 100, 50, 60}, {11, 13, 1300, 140, 89, 99}, {14, 13, 1300, 140, 100, 100},
    };
    ModeStage stage;
    auto* game = stage.Start<WavesGame>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.wave) + " tier " + std::to_string(c.tier));
        game->wave = c.wave - 1;
        game->NewWave();  // the wave's AI level and queues
        game->livingBosses.clear();
        game->enemyQueue = {c.tier};
        game->SpawEnemyRagdoll();
        ASSERT_FALSE(game->ownEnemies.empty());
        Ragdoll* enemy = game->ownEnemies.back();
        EXPECT_EQ(enemy->GetType(), c.tier == -1 ? RAGDOLL_BOT : RAGDOLL_LEVEL_BOT);
        EXPECT_FLOAT_EQ(enemy->GetBone()->GetHealthMax(), c.health);
        EXPECT_FLOAT_EQ(enemy->GetBone()->GetHealth(), c.health);
        EXPECT_FLOAT_EQ(enemy->GetBone()->GetStrength(), c.strength);
        RDControlAI* ai = FightingGame::AIOf(enemy);
        ASSERT_NE(ai, nullptr);
        EXPECT_EQ(ai->levelLow, c.aiLow);
        EXPECT_EQ(ai->levelHigh, c.aiHigh);
    }
    EXPECT_EQ(WavesGame::AILevelOfWave(6), 69);
}

TEST(WavesGame, OnlyTheFirstLivingBossGetsTheWeaponsOfItsWave) {
    ModeStage stage;
    auto* game = stage.Start<WavesGame>();
    game->wave = 7;  // the second group: claws in both hands
    game->aiLevel = WavesGame::AILevelOfWave(7);
    game->enemyQueue = {13, 13};
    game->SpawEnemyRagdoll();
    game->SpawEnemyRagdoll();
    ASSERT_EQ(game->livingBosses.size(), 2u);
    Ragdoll* first = game->livingBosses[0];
    Ragdoll* second = game->livingBosses[1];
    // Both carry the strong attack and a burning ki skill; the first also two claw hands.
    EXPECT_EQ(first->GetPluginList().size(), 3u);
    EXPECT_EQ(second->GetPluginList().size(), 1u);
    EXPECT_TRUE(first->IsBending());
    EXPECT_TRUE(second->IsBending());
    EXPECT_EQ(FightingGame::AIOf(first)->levelLow, 73);
    EXPECT_EQ(FightingGame::AIOf(first)->levelHigh, 83);
    EXPECT_EQ(FightingGame::AIOf(second)->levelLow, 53);
    EXPECT_EQ(FightingGame::AIOf(second)->levelHigh, 73);
}

TEST(WavesGame, BossesWaitForTheLastEnemyThenComeTogether180TicksAfterTheirAnnouncement) {
    ModeStage stage;
    auto* game = stage.Start<WavesGame>();
    game->wave = 11;
    game->enemyQueue = {-1, 13, 13};
    game->SpawEnemyRagdoll();
    ASSERT_EQ(game->ownEnemies.size(), 1u);
    Ragdoll* last = game->ownEnemies[0];
    // The spawn timer keeps ticking, but nothing comes while an enemy is counted.
    stage.Run(800);
    EXPECT_EQ(Enemies(stage).size(), 1u);
    EXPECT_EQ(game->enemyQueue.size(), 2u);
    EXPECT_FALSE(Contains(MessageTexts(stage), "BOSS来啦！"));

    Beat(last);
    EXPECT_EQ(game->kills, 1);
    const int dying = stage.RunUntil([&] { return Enemies(stage).empty(); }, 200);
    EXPECT_NEAR(dying, FightingGame::ENEMY_DYING_TICKS, 2);
    EXPECT_TRUE(Contains(MessageTexts(stage), "BOSS来啦！"));
    EXPECT_TRUE(stage.scene->hoverTrigger < BattleScene::NO_HOVER || stage.scene->hovering);
    const int wait = stage.RunUntil([&] { return !Enemies(stage).empty(); }, 400);
    EXPECT_NEAR(wait, FightingGame::BOSS_DELAY_TICKS, 2);
    EXPECT_EQ(Enemies(stage).size(), 2u);  // both at once
    EXPECT_TRUE(game->enemyQueue.empty());
    EXPECT_EQ(game->livingBosses.size(), 2u);
}

TEST(WavesGame, ClearingTheQueueAndEveryEnemyStartsTheNextWaveAndStoresTheBest) {
    ModeStage stage;
    stage.setting->bestWave = 1;
    auto* game = stage.Start<WavesGame>();
    game->enemyQueue = {13};
    game->bossPhaseQueue = {-1, -1};
    game->SpawEnemyRagdoll();
    game->SpawEnemyRagdoll();  // a helper from the boss phase
    ASSERT_EQ(game->ownEnemies.size(), 2u);
    Ragdoll* boss = game->ownEnemies[0];
    Ragdoll* helper = game->ownEnemies[1];
    Beat(boss);
    // The last boss is down: no more helpers, but the wave goes on while one lives.
    EXPECT_TRUE(game->bossPhaseQueue.empty());
    EXPECT_EQ(game->wave, 1);
    Beat(helper);
    EXPECT_EQ(game->kills, 2);
    EXPECT_EQ(stage.setting->killCount, 2);
    EXPECT_EQ(game->wave, 2);
    EXPECT_EQ(game->aiLevel, 53);
    EXPECT_EQ(stage.setting->bestWave, 2);
    EXPECT_EQ(game->enemyQueue.size(), 21u);
    EXPECT_TRUE(Contains(MessageTexts(stage), "第2波"));
    EXPECT_NE(game->slowDownTag, 0);  // the world eases back from a crawl
}

TEST(WavesGame, ExperienceRaisesOneLevelAtMostPerHitAndKeepsTheRest) {
    ModeStage stage;
    stage.setting->level = 1;
    stage.setting->experience = 0;
    stage.setting->nextLevelScore = RagdollFactory::GetLevelScore(2);
    auto* game = stage.Start<WavesGame>();
    Ragdoll* enemy = stage.AddMapStill(10);
    game->RagdollBeAttacked(enemy, nullptr, 5000.7f, b2Vec2(1, 0), HIT_BODY, nullptr);
    EXPECT_EQ(stage.setting->level, 2);
    EXPECT_EQ(stage.setting->experience, 5000 - RagdollFactory::GetLevelScore(2));
    EXPECT_EQ(stage.setting->nextLevelScore, RagdollFactory::GetLevelScore(3));
    EXPECT_FLOAT_EQ(stage.player->GetBone()->GetHealthMax(), RagdollFactory::GetHealthLevel(2));
    EXPECT_FLOAT_EQ(stage.player->GetBone()->GetStrength(), RagdollFactory::GetStrengthLevel(2));
    EXPECT_NE(std::find(stage.sound->played.begin(), stage.sound->played.end(), "level_up"), stage.sound->played.end());
    // The surplus is enough for the next level, which waits for the next hit; a hit on the
    // player and a hit without damage give nothing.
    game->RagdollBeAttacked(stage.player, nullptr, 300, b2Vec2(1, 0), HIT_BODY, nullptr);
    game->RagdollBeAttacked(enemy, nullptr, 0, b2Vec2(1, 0), HIT_BODY, nullptr);
    EXPECT_EQ(stage.setting->level, 2);
    game->RagdollBeAttacked(enemy, nullptr, 1, b2Vec2(1, 0), HIT_BODY, nullptr);
    EXPECT_EQ(stage.setting->level, 3);
    EXPECT_EQ(stage.setting->experience, 5001 - RagdollFactory::GetLevelScore(2) - RagdollFactory::GetLevelScore(3));
}

TEST(WavesGame, OnlyTheModesOwnEnemiesLeaveWeaponsAndKiSpotsOnceTheStartGuardIsOver) {
    ModeStage stage;
    // A bot of the mode before, still dying when this one starts, holding a sword.
    Ragdoll* stranger = stage.AddMapStill(-10);
    stranger->TakeItem(RD_FACTORY->CreateRDItem(RD_ITEM_SWORD, stranger->GetPosition()), BODY_LEFT_HAND_BOX);
    auto* game = stage.Start<WavesGame>();
    game->bossPhaseQueue.clear();  // nothing arrives by itself
    stranger->ForceDead(5);
    game->enemyQueue = {-1};
    game->SpawEnemyRagdoll();
    Ragdoll* early = game->ownEnemies[0];
    early->TakeItem(RD_FACTORY->CreateRDItem(RD_ITEM_AXE, early->GetPosition()), BODY_RIGHT_HAND_BOX);
    early->ForceDead(5);
    const std::size_t itemsBefore = stage.ragdolls->GetItemList().size();
    stage.Run(10);
    ASSERT_TRUE(game->ownEnemies.empty());
    // Only the mode's own enemy left its weapon behind; no ki spots during the start guard.
    std::vector<RDItem*> items = stage.ragdolls->GetItemList();
    ASSERT_EQ(items.size(), itemsBefore + 1);
    EXPECT_EQ(items.back()->type, RD_ITEM_AXE);
    EXPECT_EQ(game->powerPotion->power, 0);

    stage.Run(static_cast<int>(FightingGame::START_GUARD_TICKS));
    EXPECT_TRUE(game->IsReadyForFighting());
    game->enemyQueue = {-1};
    game->SpawEnemyRagdoll();
    game->ownEnemies.back()->ForceDead(1);
    stage.RunUntil([&] { return game->powerPotion->power > 0; }, 600);
    EXPECT_FLOAT_EQ(game->powerPotion->power, PowerPotion::SPOT_POWER);
}

TEST(WavesGame, ThePlayersDeathEndsTheFightEvenDuringTheStartGuardAndRevengesCountDown) {
    ModeStage stage;
    stage.setting->level = 4;
    auto* game = stage.Start<WavesGame>();
    ASSERT_FALSE(game->IsReadyForFighting());
    EXPECT_EQ(game->GetLifeCount(), 3);
    Beat(stage.player);
    EXPECT_EQ(stage.gameEnds, 1);
    game->DoRevenge();
    EXPECT_EQ(game->GetLifeCount(), 2);
    EXPECT_FLOAT_EQ(stage.player->GetBone()->GetHealthMax(), RagdollFactory::GetHealthLevel(4));
    // Giving up: "游戏失败" once the player lies still, then the main screen is told.
    game->GameOver();
    stage.RunUntil([&] { return stage.gameOvers > 0; }, 2000);
    EXPECT_EQ(stage.gameOvers, 1);
    EXPECT_TRUE(Contains(MessageTexts(stage), "游戏失败"));
}

TEST(WavesGame, GemsOfferWhatCanStillHelpAndTheSkipJumpsToTheBestWave) {
    ModeStage stage;
    stage.setting->bestWave = 1;
    auto* game = stage.Start<WavesGame>();
    auto types = [&] {
        std::vector<int> t;
        for (const GemInfo& g : game->GetGems()) t.push_back(g.type);
        return t;
    };
    EXPECT_EQ(types(), (std::vector<int>{GEM_LEVELUP, GEM_MORE_SUPPLY, GEM_SPEED, GEM_CUSTOM}));
    game->SkipNWave(0);
    EXPECT_EQ(game->wave, 1);

    const float strength = stage.player->GetBone()->GetStrength();
    game->UseGem(GEM_LEVELUP);
    game->UseGem(GEM_MORE_SUPPLY);
    EXPECT_FLOAT_EQ(stage.player->GetBone()->GetStrength(), strength + 50);
    EXPECT_EQ(types(), (std::vector<int>{GEM_SPEED, GEM_CUSTOM}));

    stage.setting->bestWave = 12;
    EXPECT_EQ(game->GetGems().front(), GemInfo(GEM_SKIP, -1));
    for (int i = 0; i < 3; ++i) game->SpawEnemyRagdoll();
    stage.Run(5);
    const std::vector<Ragdoll*> doomed = Enemies(stage);
    ASSERT_EQ(doomed.size(), 3u);
    game->UseGem(GEM_SKIP);
    EXPECT_TRUE(game->enemyQueue.empty());
    // They vanish one after another, each keeping its looks while it is still drawn.
    for (Ragdoll* r : doomed) {
        EXPECT_FALSE(r->IsControlling());
        EXPECT_NE(r->GetSkin(), nullptr);
    }
    EXPECT_EQ(game->infoDisplayer->enemyCards.size(), 3u);
    stage.RunUntil([&] { return game->waveSkipTag == 0; }, 100);
    stage.Run(3);
    EXPECT_EQ(game->wave, 12);
    EXPECT_EQ(game->aiLevel, WavesGame::AILevelOfWave(12));
    EXPECT_EQ(game->enemyQueue.size(), 22u);
    EXPECT_TRUE(Contains(MessageTexts(stage), "第12波"));
    EXPECT_TRUE(Enemies(stage).empty());
    EXPECT_EQ(game->kills, 0);
    EXPECT_EQ(types().front(), GEM_SPEED);  // at the best wave there is nothing to skip to
    stage.Run(30);                          // the cards left with their fighters
    EXPECT_TRUE(game->infoDisplayer->enemyCards.empty());
}

TEST(WavesGame, CustomFacesGoToEveryLaterEnemy) {
    ModeStage stage;
    stage.setting->customBots = {CustomBot(0, 0, true), CustomBot(3, 0, false)};
    auto* game = stage.Start<WavesGame>();
    game->enemyQueue = {-1, 0};
    game->SpawEnemyRagdoll();
    EXPECT_FALSE(game->ownEnemies[0]->GetSkin()->IsOnlyFace());
    game->UseGem(GEM_CUSTOM);
    ASSERT_EQ(game->customBots.size(), 1u);
    game->SpawEnemyRagdoll();
    RDSkin* skin = game->ownEnemies[1]->GetSkin();
    EXPECT_TRUE(skin->IsOnlyFace());
    EXPECT_EQ(skin->faceColor.r, skin->bodyColor.r);
    EXPECT_EQ(skin->faceColor.g, skin->bodyColor.g);
    EXPECT_EQ(skin->faceColor.b, skin->bodyColor.b);
}

TEST(WavesGame, ARelaxBreakDueAtTheStartPutsTheFirstEnemyOffAndShowsTheAdvert) {
    for (bool due : {false, true}) {
        SCOPED_TRACE(due);
        ModeStage stage;
        stage.relaxTime = due;
        auto* game = stage.Start<WavesGame>();
        const int first = stage.RunUntil([&] { return !game->ownEnemies.empty(); }, 600);
        EXPECT_NEAR(first, due ? 45 + 300 : WavesGame::FIRST_SPAWN_TICKS, 2);
        stage.Run(250);
        EXPECT_EQ(stage.interstitials, due ? 1 : 0);
    }
}

TEST(WavesGame, RocksAndFoodFallNearThePlayerAndNoMoreThanThreeEnemiesFightAtOnce) {
    ModeStage stage;
    stage.setting->zoom = 1.2f;
    auto* game = stage.Start<WavesGame>();
    int rocks = 0, food = 0, bigFood = 0, mostEnemies = 0;
    auto watch = [&](int ticks) {
        for (int t = 0; t < ticks; ++t) {
            stage.player->GetBone()->SetHealth(stage.player->GetBone()->GetHealthMax());  // the player holds out
            // Where things fall: 45 on either side of the player, the window pushed back
            // onto the ground (less 8 at each end) where it would stick out.
            const float x = stage.player->GetPosition().x;
            const float h = (stage.scene->groundWidth - FightingGame::GROUND_MARGIN) / 2;
            float left = x - FightingGame::SPAWN_HALF_WINDOW, right = x + FightingGame::SPAWN_HALF_WINDOW;
            if (left < -h) right += -h - left, left = -h;
            if (right > h) left -= right - h, right = h;
            left = std::max(left, -h);
            const int rockTag = game->rockTag, foodTag = game->foodTag, extraTag = game->extraFoodTag;
            const std::size_t itemCount = stage.ragdolls->GetItemList().size();
            stage.Run();
            mostEnemies = std::max(mostEnemies, stage.ragdolls->GetEnemyCount());
            const int fired =
                (game->rockTag != rockTag) + (game->foodTag != foodTag) + (game->extraFoodTag != extraTag);
            if (fired == 0) continue;
            // What the timers dropped is at the end of the world's list.
            const std::vector<RDItem*> items = stage.ragdolls->GetItemList();
            ASSERT_GE(items.size(), static_cast<std::size_t>(fired));
            EXPECT_LE(items.size(), itemCount + static_cast<std::size_t>(fired) + 2);
            for (std::size_t i = items.size() - static_cast<std::size_t>(fired); i < items.size(); ++i) {
                RDItem* item = items[i];
                const b2Vec2 p = item->GetPosition();
                EXPECT_GT(p.y, stage.scene->mapHeight / 2 + 5);  // above the top of the map
                EXPECT_GE(p.x, left - 0.5f);
                EXPECT_LE(p.x, right + 0.5f);
                EXPECT_FLOAT_EQ(item->appearTime, FightingGame::SUPPLY_LIE_TICKS);
                auto* f = dynamic_cast<RDItemFood*>(item);
                if (!f) {
                    EXPECT_EQ(item->type, RD_ITEM_ROCK);
                    ++rocks;
                    continue;
                }
                ++food;
                const int heals[] = {50, 80, 100, 150, 200};
                ASSERT_GE(f->kind, 0);
                ASSERT_LE(f->kind, 4);
                EXPECT_EQ(f->uses, heals[f->kind]);
                if (f->kind >= 2) ++bigFood;
            }
        }
    };
    // The zoom eases in over 10 ticks; no fall penalty until the start guard is over.
    watch(12);
    EXPECT_FLOAT_EQ(stage.scene->zoom, 1.2f);
    EXPECT_FALSE(game->rescuePlugin->fallPenalty);
    watch(static_cast<int>(FightingGame::START_GUARD_TICKS));
    EXPECT_TRUE(game->rescuePlugin->fallPenalty);
    // Rocks and food every 500 to 1000 world ticks each.
    watch(2010 - 192);
    EXPECT_GE(rocks, 2);
    EXPECT_LE(rocks, 4);
    EXPECT_GE(food, 2);
    EXPECT_LE(food, 4);
    EXPECT_EQ(bigFood, 0);
    EXPECT_EQ(mostEnemies, WavesGame::ENEMIES_AT_ONCE);
    // More supply: bigger food every 750 to 1500 ticks besides.
    game->UseGem(GEM_MORE_SUPPLY);
    watch(1510);
    EXPECT_GE(bigFood, 1);
    EXPECT_LE(bigFood, 2);
    EXPECT_EQ(mostEnemies, WavesGame::ENEMIES_AT_ONCE);
}
