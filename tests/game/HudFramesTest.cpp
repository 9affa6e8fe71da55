// A wave on the main screen as a player sees it, drawn by the headless GL backend: the HUD
// (the player's panel and the enemies' cards), an edge arrow towards a bot thrown above the
// view, the weapon bag with the sword taken by a tap; then the gem menu, opened by the gem
// button, over the paused, blurred fight. Written under the build tree as
// tests/frames/battle_hud.png and battle_hud_gems.png.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/ScreenMain.h"
#include "game/bags/WeaponBag.h"
#include "game/bags/WeaponItem.h"
#include "game/gems/GemItem.h"
#include "game/gems/GemMenu.h"
#include "game/hud/BotInfo.h"
#include "game/hud/InfoDisplayer.h"
#include "game/hud/InfoSlot.h"
#include "game/menus/GameMenu.h"
#include "game/menus/MainActionMenu.h"
#include "game/modes/WavesGame.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDItem.h"
#include "physics/ragdoll/Ragdoll.h"
#include "platform/Image.h"
#include "scene/ShipController.h"
#include "shell/GameCamera.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameImageManager.h"
#include "tests/support/PictureStrip.h"
#include "tests/support/game/GameHarness.h"
#include "tests/support/game/PanelTouches.h"

namespace {

constexpr int kW = 1280, kH = 720;

// The pixel under a screen-fixed world point of a captured frame (rows top-down).
const std::uint8_t* At(const platform::Image& shot, b2Vec2 world) {
    const float unit = static_cast<float>(kH) / WORLD_HEIGHT;
    const int x = static_cast<int>(static_cast<float>(kW) / 2 + world.x * unit);
    const int y = static_cast<int>(static_cast<float>(kH) / 2 - world.y * unit);
    return shot.Data() + (static_cast<size_t>(y) * kW + static_cast<size_t>(x)) * static_cast<size_t>(shot.Channels());
}

bool Reddish(const std::uint8_t* p) { return p[0] > p[1] + 40 && p[0] > p[2] + 40; }

class HudFrames : public ::testing::Test {
protected:
    void SetUp() override {
        // Level 8, 1234 coins, best wave 12; a loadout of sword, shuriken, claw and bomb in stock.
        const std::string home = GameHarness::FreshHome("hud-frames", GameHarness::SettingText({{5, "1"},
                                                                                                {6, "1"},
                                                                                                {7, "1234"},
                                                                                                {8, "2,3,1,8,14,5,8,2"},
                                                                                                {9, "2,1,14,8"},
                                                                                                {10, "2"},
                                                                                                {13, "8"},
                                                                                                {14, "420"},
                                                                                                {15, "1200"},
                                                                                                {20, "12"}}));
        game = std::make_unique<GameHarness>(home, kW, kH, platform::Backend::Headless);
        screen = game->RunToMainScreen();
        ASSERT_NE(screen, nullptr) << game->Host().LastError();
        srand48(1);  // the same wave every run: the pixel checks look at one fight, not any fight
        touch = std::make_unique<PanelTouches>(*game);
    }
    void TearDown() override {
        touch.reset();
        game.reset();
    }
    // Writes the next frame as tests/frames/<name>.png and reads it back.
    platform::Image Capture(const std::string& name) {
        const std::string path = PictureStrip::FramePath(name);
        platform::Image shot;
        std::string error;
        EXPECT_TRUE(game->CaptureFrame(path, shot, error)) << error;
        std::printf("hud frame: %s\n", path.c_str());
        return shot;
    }
    std::unique_ptr<GameHarness> game;
    std::unique_ptr<PanelTouches> touch;
    ScreenMain* screen = nullptr;
};

TEST_F(HudFrames, AWaveWithItsHudAnArrowTheBagAndTheGemMenu) {
    game->RunFrames(120);  // the door has opened over the start menu, the waves card chosen
    touch->Tap(screen->gameMenu->playButton->GetPosition());
    for (int i = 0; i < 120 && screen->processMode != PROCESS_WAVES; ++i) game->RunFrames(1);
    auto* waves = dynamic_cast<WavesGame*>(screen->gameProcess);
    ASSERT_NE(waves, nullptr);
    InfoDisplayer* hud = waves->infoDisplayer;
    WeaponBag* bag = waves->weaponBag;
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(bag, nullptr);
    ASSERT_EQ(bag->buttons.size(), 4u);

    // Three enemies brought in by ship, landed, their cards at rest in the right-hand row.
    auto settled = [&] {
        if (hud->enemyCards.size() < 3 || waves->ownEnemies.size() < 3) return false;
        for (BotInfo* card : hud->enemyCards)
            if (card->IsAnimation()) return false;
        for (Ragdoll* enemy : waves->ownEnemies)
            if (screen->shipController->IsOnShip(enemy)) return false;
        return true;
    };
    for (int i = 0; i < 1500 && !settled(); ++i) game->RunFrames(1);
    ASSERT_TRUE(settled());
    EXPECT_EQ(hud->enemySlots.size(), 3u);

    touch->Tap(bag->buttons[0]->GetPosition());  // the sword, by a tap on its button
    RDItem* held = screen->player->GetUsingItem(BODY_NONE);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->type, RD_ITEM_SWORD);
    EXPECT_EQ(bag->selected, bag->buttons[0]);

    // An enemy thrown high above the view, right of the player: an arrow at the top edge.
    GameCamera* camera = GAME_CONTEXT->camera;
    Ragdoll* thrown = waves->ownEnemies.back();
    thrown->GetBone()->Teleport(
        b2Vec2(camera->position.x + camera->viewWorldWidth / 6, camera->position.y + camera->viewWorldHeight * 1.5f));
    game->RunFrames(2);
    b2Vec2 lo, hi;
    thrown->GetBone()->GetBound(lo, hi);
    ASSERT_GT(lo.y, camera->position.y + camera->viewWorldHeight / 2);   // out of the view
    const float unitsPerWorld = WORLD_HEIGHT / camera->viewWorldHeight;  // the battle zoom
    const float arrowX = ((lo.x + hi.x) / 2 - camera->position.x) * unitsPerWorld;
    const float arrowY = WORLD_HEIGHT / 2 - 2 * unitsPerWorld;
    const platform::Image fight = Capture("battle_hud");

    // (the camera follows the player, who may be pushed about in the captured frame: the
    // arrow is looked for a few units either side)
    int red = 0;
    for (float dx = -5; dx <= 5; dx += 0.25f)
        for (float dy = -1.5f; dy <= 1.5f; dy += 0.25f)
            red += Reddish(At(fight, b2Vec2(arrowX + dx, arrowY + dy * unitsPerWorld)));
    EXPECT_GT(red, 8) << "no arrow near " << arrowX << ", " << arrowY;
    // The selected sword's button tinted green, the shuriken's beside it not.
    auto greenness = [&fight](b2Vec2 centre) {
        int n = 0;
        for (float dx = -3; dx <= 3; dx += 0.5f)
            for (float dy = -3; dy <= 3; dy += 0.5f) {
                const std::uint8_t* p = At(fight, centre + b2Vec2(dx, dy));
                n += p[1] > p[0] + 20 && p[1] > p[2];
            }
        return n;
    };
    EXPECT_GT(greenness(bag->buttons[0]->GetPosition()), 40);
    EXPECT_LT(greenness(bag->buttons[1]->GetPosition()), 10);
    // Each card's health in its red number colour below its face; the player's panel at the left.
    for (InfoSlot* slot : hud->enemySlots) {
        int number = 0;
        for (float dx = -2; dx <= 2; dx += 0.25f)
            for (float dy = -0.6f; dy >= -2; dy -= 0.2f)
                number += Reddish(At(fight, slot->position + b2Vec2(dx, -0.55f * 6.3f + dy)));
        EXPECT_GT(number, 3) << slot->position.x;
    }

    // The gem button: the menu over the paused fight with the mode's offers.
    ASSERT_TRUE(screen->mainActionMenu->gemEnabled);
    touch->Tap(screen->mainActionMenu->gemButton->GetPosition());
    game->RunFrames(35);
    ASSERT_TRUE(screen->gemMenu->visible);
    EXPECT_TRUE(GAME_CONTEXT->paused);
    ASSERT_FALSE(screen->gemMenu->shownGems.empty());
    const platform::Image menu = Capture("battle_hud_gems");
    // The mask dims the fight beside the cards.
    const b2Vec2 beside(WORLD_WIDTH / 2 - 20, -WORLD_HEIGHT / 2 + 12);
    const std::uint8_t* d = At(menu, beside);
    const std::uint8_t* b = At(fight, beside);
    EXPECT_LT(d[0] + d[1] + d[2], b[0] + b[1] + b[2]);
    EXPECT_EQ(GAME_CONTEXT->imageManager->FallbackCount(), 0);
}

}  // namespace
