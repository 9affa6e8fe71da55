// The settings panel dragged and tapped through the real touch road: the sliders' steps, a
// speed fixed by the mode, the toggles and the backdrop buttons, and that the panel itself
// never writes the settings file.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/menus/SettingMenu.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameLoader.h"
#include "shell/GameSprite.h"
#include "shell/Setting.h"
#include "tests/game/MenuActionLog.h"
#include "tests/support/game/WidgetStage.h"

namespace {

using Heard = std::vector<std::string>;

class Settings : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.Ready());
        Record()->gameSpeed = 1.125f;
        Record()->zoom = 1.1f;
        Record()->background = 2;
        menu = std::make_unique<SettingMenu>(&log);
        game.screen->update = [this] { menu->Update(); };
        game.screen->draw = [this](GameGraphic* g) { menu->Draw(g); };
        menu->Slide(b2Vec2(0, -WORLD_HEIGHT), false);
        menu->Slide(b2Vec2(0, 0), true);
        game.Frames(FADE);
    }
    void TearDown() override {
        game.screen->update = nullptr;
        game.screen->draw = nullptr;
    }
    Setting* Record() { return static_cast<Setting*>(GAME_CONTEXT->setting); }
    // A drag of a slider's thumb to the point of the bar at ratio r (0 left end, 1 right end).
    void DragThumb(GameSlider* slider, float r) {
        const b2Vec2 to = slider->GetPosition() + b2Vec2((r - 0.5f) * slider->bar->width, 0);
        game.Down(slider->thumb->position);
        game.Frames();
        game.Move(to);
        game.Frames();
        game.Up(to);
        game.Frames();
    }
    static constexpr int FADE = 32;
    WidgetGame game;
    MenuActionLog log;
    std::unique_ptr<SettingMenu> menu;
};

TEST_F(Settings, ASliderDragSnapsToTheNearestStep) {
    DragThumb(menu->speedSlider, 0.9f);  // 0.75 + 0.9 x 0.75 = 1.425: nearest 1.375
    ASSERT_FALSE(log.speeds.empty());
    EXPECT_FLOAT_EQ(log.speeds.back(), 1.375f);
    DragThumb(menu->zoomSlider, 0.3f);  // 0.98: nearest 0.95
    ASSERT_FALSE(log.zooms.empty());
    EXPECT_NEAR(log.zooms.back(), 0.95f, 1e-5);
}

TEST_F(Settings, ASpeedFixedByTheModeIsShownDarkAndRefusesDrags) {
    menu->SetFixedSpeed(1.125f);
    menu->SetFixedZoom(-1);
    Record()->gameSpeed = 0.75f;  // the player's own choice stays out of sight
    menu->SetFixedSpeed(1.125f);
    EXPECT_FLOAT_EQ(menu->speedSlider->value, 1.125f);
    DragThumb(menu->speedSlider, 1);
    EXPECT_TRUE(log.speeds.empty());
    const auto thumbs = game.DrawsOf(game.Image("game_images/slider/speed_thumb"));
    ASSERT_EQ(thumbs.size(), 1u);
    EXPECT_LT(thumbs[0]->draw.colors[3], 0.25f);  // drawn dark
    DragThumb(menu->zoomSlider, 1);               // the zoom still works
    ASSERT_FALSE(log.zooms.empty());
    EXPECT_FLOAT_EQ(log.zooms.back(), 1.4f);
}

TEST_F(Settings, TogglesAndBackdropsReportAndTheChosenBackdropIsDisabled) {
    EXPECT_FALSE(menu->backgroundButtons[2]->enabled);
    game.Tap(menu->backgroundButtons[2]->GetPosition());  // already the backdrop
    game.Tap(menu->soundButton->GetPosition());
    game.Tap(menu->musicButton->GetPosition());
    game.Tap(menu->backgroundButtons[4]->GetPosition());
    game.Tap(menu->doneButton->GetPosition());
    EXPECT_EQ(log.heard, (Heard{"sound", "music", "backdrop 4", "done"}));
    EXPECT_TRUE(menu->soundButton->activeState);  // the toggle shows the other picture
    EXPECT_TRUE(menu->backgroundButtons[2]->enabled);
    EXPECT_FALSE(menu->backgroundButtons[4]->enabled);
    // the panel reports; it never writes the settings file itself
    EXPECT_FALSE(GameLoader::IsFileExist((GameLoader::GetWritablePath() + "setting.dat").c_str()));
}

TEST_F(Settings, WhileSlidingAwayItTakesNoTouch) {
    menu->Slide(b2Vec2(0, -WORLD_HEIGHT), true);
    game.Tap(menu->doneButton->GetPosition());
    game.Frames(FADE);
    EXPECT_FALSE(menu->visible);
    EXPECT_EQ(log.heard, Heard{});
}

}  // namespace
