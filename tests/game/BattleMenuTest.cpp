// The battle menu tapped through the real touch road: the pause and gem buttons of the
// battle overlay, the pause menu's buttons and its tap on empty space, and no touch while
// one of its fades runs.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/menus/MainActionMenu.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "tests/game/MenuActionLog.h"
#include "tests/support/game/WidgetStage.h"

namespace {

using Heard = std::vector<std::string>;

class BattleMenu : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.Ready());
        menu = std::make_unique<MainActionMenu>(&log);
        game.screen->update = [this] { menu->Update(); };
        game.screen->draw = [this](GameGraphic* g) { menu->Draw(g); };
        menu->Slide(b2Vec2(0, 0), false);  // a mode started
        menu->ShowPauseButton();
        game.Frames(FADE);
    }
    void TearDown() override {
        game.screen->update = nullptr;
        game.screen->draw = nullptr;
    }
    // The pause menu faded in, as the main screen shows it when the game pauses.
    void ShowPauseMenu() {
        menu->HidePauseButton();
        menu->Show();
        game.Frames(FADE);
    }
    b2Vec2 PauseButton() const { return menu->pauseButton->GetPosition(); }

    static constexpr int FADE = 32;  // a 30-tick fade and the tween's first, empty step
    WidgetGame game;
    MenuActionLog log;
    std::unique_ptr<MainActionMenu> menu;
};

TEST_F(BattleMenu, ThePauseButtonPausesOnceItHasFadedIn) {
    menu->HidePauseButton();
    menu->ShowPauseButton();
    game.Tap(PauseButton());  // during the fade: no touch is taken
    EXPECT_EQ(log.heard, Heard{});
    game.Frames(FADE);
    game.Tap(PauseButton());
    EXPECT_EQ(log.heard, Heard{"pause"});
}

TEST_F(BattleMenu, ATapOnEmptySpaceResumesOnlyAfterTheFadeInAndNeverThroughAButton) {
    menu->HidePauseButton();
    menu->Show();
    game.Tap(b2Vec2(-20, -20));  // during the fade-in
    EXPECT_EQ(log.heard, Heard{});
    game.Frames(FADE);
    game.Tap(menu->replayButton->GetPosition());
    game.Tap(menu->menuButton->GetPosition());
    game.Tap(menu->settingButton->GetPosition());
    game.Tap(menu->avatarButton->GetPosition());
    EXPECT_EQ(log.heard, (Heard{"restart", "menu", "settings", "info"}));
    EXPECT_EQ(log.lastOpener, menu.get());
    game.Tap(b2Vec2(-20, -20));
    EXPECT_EQ(log.heard.back(), "resume");
    EXPECT_EQ(log.heard.size(), 5u);
}

TEST_F(BattleMenu, TheEndOfFightMenuIgnoresEmptySpaceUntilItIsHidden) {
    menu->tapResumes = false;
    ShowPauseMenu();
    game.Tap(b2Vec2(-20, -20));
    EXPECT_EQ(log.heard, Heard{});
    game.Tap(menu->replayButton->GetPosition());
    EXPECT_EQ(log.heard, Heard{"restart"});
    menu->Hide();
    game.Frames(FADE);
    EXPECT_TRUE(menu->tapResumes);
    EXPECT_FALSE(menu->IsMenuShown());
}

TEST_F(BattleMenu, TheGemButtonIsDrawnAndTappedOnlyWhileTheModeOffersGems) {
    GameImage* gem = game.Image("game_images/menu/btn_gem");
    const b2Vec2 at = menu->gemButton->GetPosition();
    game.Frames();
    EXPECT_TRUE(game.DrawsOf(gem).empty());
    game.Tap(at);
    EXPECT_EQ(log.heard, Heard{});
    menu->gemEnabled = true;
    game.Frames();
    EXPECT_EQ(game.DrawsOf(gem).size(), 1u);
    game.Tap(at);
    EXPECT_EQ(log.heard, Heard{"gems"});
}

TEST_F(BattleMenu, SlidOffScreenItIsNeitherDrawnNorTouched) {
    menu->Slide(b2Vec2(WORLD_WIDTH, 0), true);
    game.Frames(FADE);
    EXPECT_FALSE(menu->active);
    game.Tap(PauseButton());
    EXPECT_EQ(log.heard, Heard{});
    EXPECT_TRUE(game.DrawsOf(game.Image("game_images/menu/btn_pause")).empty());
}

}  // namespace
