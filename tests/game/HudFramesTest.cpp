// A fight on a battle map as a player sees it during a wave: the HUD (the player's panel and
// the enemy cards), an edge arrow towards a bot outside the view, the weapon bag with the
// sword in the player's hand; then the gem menu over the paused fight. Written under the
// build tree as tests/frames/battle_hud.png and battle_hud_gems.png.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/CoinBag.h"
#include "game/bags/WeaponBag.h"
#include "game/bags/WeaponItem.h"
#include "game/gems/GemMenu.h"
#include "game/hud/BotInfo.h"
#include "game/hud/BotPointer.h"
#include "game/hud/InfoDisplayer.h"
#include "items/RagdollFactory.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/Ragdoll.h"
#include "platform/FileUtils.h"
#include "platform/Image.h"
#include "shell/GameCamera.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameImageManager.h"
#include "tests/support/PictureStrip.h"
#include "tests/support/scene/BattleStage.h"

namespace {

constexpr int kW = 1280, kH = 720;

// A pixel of the picture at a screen-fixed world point (camera at the origin, zoom 1).
const std::uint8_t* At(const platform::Image& shot, b2Vec2 world) {
    const float perUnit = static_cast<float>(kW) / WORLD_WIDTH;
    const int x = static_cast<int>((world.x + WORLD_WIDTH / 2) * perUnit);
    const int y = static_cast<int>((WORLD_HEIGHT / 2 - world.y) * perUnit);  // rows from the top
    return shot.Data() + (static_cast<size_t>(y) * kW + static_cast<size_t>(x)) * shot.Channels();
}

TEST(HudFrames, AWaveWithItsHudAnArrowTheBagAndTheGemMenu) {
    BattleStage stage(MAP_FLAT_SHIP, platform::Backend::Headless, kW, kH);
    ASSERT_TRUE(stage.started);
    RD_FACTORY = new RagdollFactory(&stage.physics, nullptr);
    COIN_BAG = new CoinBag(nullptr);
    Setting* s = stage.setting;
    s->coins = 1234;
    s->level = 5;
    s->experience = 420;
    s->nextLevelScore = 1200;
    s->bestWave = 12;
    s->bagWeapons = {RD_ITEM_SWORD, RD_ITEM_SHURIKEN, RD_ITEM_CLAW, RD_ITEM_BOMB};
    s->weaponStock = {RD_ITEM_SWORD, 3, RD_ITEM_SHURIKEN, 8, RD_ITEM_CLAW, 5, RD_ITEM_BOMB, 2};

    const b2Vec2 start = stage.scene->startPoint;
    Ragdoll* player = stage.AddMapStill(start.x);
    stage.Dress(player, GameColor(0.22f, 0.41f, 0.85f, 1), "game_images/skin/stick/head/head7");
    stage.followed = player;
    std::vector<Ragdoll*> bots;
    const float xs[] = {12, 22, -16};
    const char* faces[] = {"game_images/skin/stick/head/head3", "game_images/skin/stick/head/head11",
                           "game_images/skin/stick/head/head5"};
    for (int i = 0; i < 3; ++i) {
        bots.push_back(stage.AddMapStill(start.x + xs[i], 300));
        stage.Dress(bots.back(), GameColor(0.91f, 0.29f, 0.24f, 1), faces[i]);
    }
    bots[1]->GetBone()->health = 173;

    {
        auto hud = std::make_unique<InfoDisplayer>(player);
        auto bag = std::make_unique<WeaponBag>(nullptr, player);
        auto pointer = std::make_unique<BotPointer>();
        auto gems = std::make_unique<GemMenu>(nullptr);
        for (Ragdoll* bot : bots) hud->AddRagdoll(bot);
        stage.beforeScene = [&] {
            hud->Update();
            bag->Update();
            gems->Update();
        };
        stage.overScene = [&](GameGraphic* g) {
            pointer->Draw(g, stage.ragdolls->GetAllRagdolls());
            hud->Draw(g);
            bag->Draw(g);
            gems->Draw(g);
        };
        stage.Frame(40);  // all have landed, the cards have slid in
        bag->DidSelectWeapon(bag->buttons[0]);
        ASSERT_NE(player->GetUsingItem(BODY_NONE), nullptr);
        // A bot thrown high above the view: the arrow points up to it.
        const GameCamera* camera = stage.context->camera;
        stage.FrameUntil([&] { return hud->enemyCards.size() == 3 && !hud->enemyCards[2]->IsAnimation(); }, 30);
        RDBone* thrown = bots[2]->GetBone();
        thrown->Teleport(b2Vec2(camera->position.x - 30, camera->position.y + camera->viewWorldHeight));
        stage.Frame(2);
        b2Vec2 lo, hi;
        bots[2]->GetBone()->GetBound(lo, hi);
        ASSERT_GT(lo.y, camera->position.y + camera->viewWorldHeight / 2);  // outside the view

        const std::string fight = PictureStrip::FramePath("battle_hud");
        stage.DrawScene("battle_hud");
        ASSERT_TRUE(stage.host->CaptureWritten()) << stage.host->CaptureError();
        gems->SetGems({GemInfo(GEM_SKIP, 30), GemInfo(GEM_LEVELUP, 0), GemInfo(GEM_MORE_SUPPLY, -1)});
        gems->Show();
        stage.context->paused = true;  // as the main screen pauses: the world stands still too
        stage.physics.SetEnable(false);
        stage.Frame(35);
        const std::string menu = PictureStrip::FramePath("battle_hud_gems");
        stage.DrawScene("battle_hud_gems");
        ASSERT_TRUE(stage.host->CaptureWritten()) << stage.host->CaptureError();
        stage.context->paused = false;
        stage.physics.SetEnable(true);
        EXPECT_EQ(stage.context->imageManager->FallbackCount(), 0);

        platform::Image shot, dimmed;
        ASSERT_TRUE(shot.LoadPNG(fight)) << shot.Error();
        ASSERT_TRUE(dimmed.LoadPNG(menu)) << dimmed.Error();
        // The selected sword's button is tinted green over the bottom-left corner's scene.
        const b2Vec2 button(-WORLD_WIDTH / 2 + 4.5f, -WORLD_HEIGHT / 2 + 4.5f);
        const std::uint8_t* p = At(shot, button + b2Vec2(-2.8f, -2.8f));
        EXPECT_GT(p[1], p[0] + 20);
        // The arrow: red at the top edge above the thrown bot (screen-fixed x of its centre).
        const float arrowX = (lo.x + hi.x) / 2 - camera->position.x;
        int red = 0;
        for (float dx = -1.2f; dx <= 1.2f; dx += 0.3f) {
            const std::uint8_t* q = At(shot, b2Vec2(arrowX + dx, WORLD_HEIGHT / 2 - 2));
            red += q[0] > q[1] + 40 && q[0] > q[2] + 40;
        }
        EXPECT_GT(red, 2);
        // The menu dims the fight: the same corner is darker under the mask.
        const std::uint8_t* d = At(dimmed, b2Vec2(WORLD_WIDTH / 2 - 20, -WORLD_HEIGHT / 2 + 12));
        const std::uint8_t* b = At(shot, b2Vec2(WORLD_WIDTH / 2 - 20, -WORLD_HEIGHT / 2 + 12));
        EXPECT_LT(d[0] + d[1] + d[2], b[0] + b[1] + b[2]);
        std::printf("hud frames: %s %s\n", fight.c_str(), menu.c_str());
        stage.beforeScene = nullptr;
        stage.overScene = nullptr;
    }
    delete COIN_BAG;
    COIN_BAG = nullptr;
    delete RD_FACTORY;
    RD_FACTORY = nullptr;
}

}  // namespace
