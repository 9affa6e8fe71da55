// The main screen's menus as a player sees them, drawn by the headless GL backend over the
// fight: the start menu over the blurred idle fight, the pause menu of a wave, the revenge
// offer after a death and the settings panel. The frames go to tests/frames/start_menu.png,
// pause_menu.png, revenge_offer.png and settings_panel.png under the build tree.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/ProcessModeTable.h"
#include "game/ScreenMain.h"
#include "game/menus/GameMenu.h"
#include "game/menus/MainActionMenu.h"
#include "game/menus/RevengeMenu.h"
#include "game/menus/SettingMenu.h"
#include "game/modes/WavesGame.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/Ragdoll.h"
#include "platform/Image.h"
#include "shell/GameCamera.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameImageManager.h"
#include "tests/support/PictureStrip.h"
#include "tests/support/game/GameHarness.h"
#include "tests/support/game/PanelTouches.h"

namespace {

constexpr int kW = 1280, kH = 720;
constexpr int FADE = 32;

// The pixel under a screen-fixed world point of a captured frame (rows top-down).
const std::uint8_t* At(const platform::Image& shot, b2Vec2 world) {
    const float unit = static_cast<float>(kH) / WORLD_HEIGHT;
    const int x = static_cast<int>(static_cast<float>(kW) / 2 + world.x * unit);
    const int y = static_cast<int>(static_cast<float>(kH) / 2 - world.y * unit);
    return shot.Data() + (static_cast<size_t>(y) * kW + static_cast<size_t>(x)) * static_cast<size_t>(shot.Channels());
}

// How far a pixel is from a colour, summed over the three channels.
int Distance(const std::uint8_t* p, int r, int g, int b) {
    return std::abs(p[0] - r) + std::abs(p[1] - g) + std::abs(p[2] - b);
}

class MenuFrames : public ::testing::Test {
protected:
    void SetUp() override {
        ProcessModeTable::Register(PROCESS_WAVES, &WavesGame::Create);
        const std::string home = GameHarness::FreshHome(
            "menu-frames", GameHarness::SettingText({{5, "1.125"}, {6, "1.1"}, {7, "300"}, {10, "2"}, {13, "3"}}));
        game = std::make_unique<GameHarness>(home, kW, kH, platform::Backend::Headless);
        screen = game->RunToMainScreen();
        ASSERT_NE(screen, nullptr) << game->Host().LastError();
        touch = std::make_unique<PanelTouches>(*game);
    }
    void TearDown() override {
        touch.reset();
        game.reset();
        ProcessModeTable::Reset();
    }
    // Writes the next frame as tests/frames/<name>.png and reads it back.
    platform::Image Capture(const std::string& name) {
        const std::string path = PictureStrip::FramePath(name);
        platform::Image shot;
        std::string error;
        EXPECT_TRUE(game->CaptureFrame(path, shot, error)) << error;
        std::printf("menu frame: %s\n", path.c_str());
        return shot;
    }
    std::unique_ptr<GameHarness> game;
    std::unique_ptr<PanelTouches> touch;
    ScreenMain* screen = nullptr;
};

TEST_F(MenuFrames, TheStartMenuThePauseMenuTheRevengeOfferAndTheSettingsPanel) {
    game->RunFrames(120);  // the door has opened, the idle fight is under way
    const platform::Image start = Capture("start_menu");
    ASSERT_GT(start.Width(), 0);
    // the play button's face: the menu's blue tint over its green
    const b2Vec2 play = screen->gameMenu->playButton->GetPosition();
    const std::uint8_t* face = At(start, play + b2Vec2(-5, 5));
    EXPECT_GT(face[2], face[0] + 20) << int(face[0]) << "," << int(face[1]) << "," << int(face[2]);

    touch->Tap(screen->gameMenu->settingButton->GetPosition());
    game->RunFrames(FADE);
    const platform::Image settings = Capture("settings_panel");
    // the Done button is green
    const std::uint8_t* done = At(settings, screen->settingMenu->doneButton->GetPosition() + b2Vec2(-4, 4));
    EXPECT_GT(done[1], done[0] + 40);
    EXPECT_GT(done[1], done[2] + 40);
    touch->Tap(screen->settingMenu->doneButton->GetPosition());
    game->RunFrames(FADE);

    touch->Tap(screen->gameMenu->playButton->GetPosition());
    game->RunFrames(90);  // the first bots have come in
    touch->Tap(screen->mainActionMenu->pauseButton->GetPosition());
    game->RunFrames(FADE);
    const platform::Image pause = Capture("pause_menu");
    const std::uint8_t* replay = At(pause, screen->mainActionMenu->replayButton->GetPosition() + b2Vec2(-6, 0));
    EXPECT_LT(Distance(replay, 0x1f, 0x57, 0x5a), 60);  // the green face through the blue tint
    touch->Tap(b2Vec2(-25, -20));                       // resume
    game->RunFrames(FADE);

    Ragdoll* player = screen->player;
    player->GetBone()->BeAttacked(player->GetBody(BODY_HEAD), 1e6f, 10, b2Vec2(1, 0), HIT_PUSH, nullptr);
    game->RunFrames(static_cast<int>(ScreenMain::REVENGE_TICKS) + FADE);
    ASSERT_TRUE(screen->revengeMenu->IsShown());
    const platform::Image revenge = Capture("revenge_offer");
    // three red hearts under the revenge button
    for (int i = 0; i < 3; ++i) {
        const std::uint8_t* heart = At(revenge, screen->revengeMenu->LifeIconCentre(i));
        EXPECT_GT(heart[0], heart[1] + 80) << i;
    }
    EXPECT_EQ(GAME_CONTEXT->imageManager->FallbackCount(), 0);
}

}  // namespace
