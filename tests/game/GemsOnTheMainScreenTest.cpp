// The gem menu on the main screen in the waves mode: opened by the battle menu's gem
// button over the paused fight, paid with the coins of the record, the gem used by the mode
// and by the screen (the speed gem's slow motion), a tap beside the cards resuming.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/GameProcess.h"
#include "game/ProcessModeTable.h"
#include "game/ScreenMain.h"
#include "game/SlowMotion.h"
#include "game/gems/GemItem.h"
#include "game/gems/GemMenu.h"
#include "game/modes/WavesGame.h"
#include "shell/GameContext.h"
#include "shell/Setting.h"
#include "shell/ToastMessage.h"
#include "tests/support/game/GameHarness.h"
#include "tests/support/game/PanelTouches.h"

namespace {

class MainScreenGems : public ::testing::Test {
protected:
    void SetUp() override {
        ProcessModeTable::Register(PROCESS_WAVES,
                                   [](GameProcessDelegate* d) -> GameProcess* { return new WavesGame(d); });
        screen = game.RunToMainScreen();
        ASSERT_NE(screen, nullptr);
        screen->PlayAction(PLAY_VS_INFINITE);
        game.RunFrames(2);
        ASSERT_EQ(screen->processMode, PROCESS_WAVES);
    }
    void TearDown() override { ProcessModeTable::Reset(); }
    // What the gem button does; the menu's fade-in is over afterwards.
    void OpenGems() {
        screen->GemMenuAction();
        game.RunFrames(35);
        ASSERT_TRUE(screen->gemMenu->visible);
    }
    GemItem* Card(GemType type) {
        for (GemItem* gem : screen->gemMenu->shownGems)
            if (gem->type == type) return gem;
        return nullptr;
    }
    int Saved() {
        Setting s;
        s.Load(home + "/setting.dat");
        return s.coins;
    }

    std::string home = GameHarness::FreshHome("main-gems", GameHarness::SettingText({{5, "1"}, {7, "30"}, {13, "4"}}));
    GameHarness game{home};
    PanelTouches touch{game};
    ScreenMain* screen = nullptr;
};

TEST_F(MainScreenGems, TheModesOffersArePaidAndUsedOrRefusedWithTheMenuLeftOpen) {
    OpenGems();
    EXPECT_TRUE(GAME_CONTEXT->paused);
    std::vector<GemType> offered;
    for (GemItem* gem : screen->gemMenu->shownGems) offered.push_back(gem->type);
    EXPECT_EQ(offered, (std::vector<GemType>{GEM_LEVELUP, GEM_MORE_SUPPLY, GEM_SPEED, GEM_CUSTOM}));

    touch.Tap(Card(GEM_LEVELUP)->GetPosition());  // 80 coins, 30 held
    EXPECT_TRUE(screen->gemMenu->visible);
    EXPECT_TRUE(GAME_CONTEXT->paused);
    EXPECT_EQ(screen->setting->coins, 30);
    EXPECT_EQ(TOAST_MESSAGE->items.size(), 1u);  // "金币不足"

    screen->setting->coins = 100;
    touch.Tap(Card(GEM_LEVELUP)->GetPosition());
    EXPECT_EQ(screen->setting->coins, 20);
    EXPECT_EQ(Saved(), 20);
    EXPECT_FALSE(GAME_CONTEXT->paused);
    game.RunFrames(35);
    EXPECT_FALSE(screen->gemMenu->visible);
    for (const GemInfo& gem : screen->gameProcess->GetGems()) EXPECT_NE(gem.type, GEM_LEVELUP);  // used up
}

TEST_F(MainScreenGems, TheSpeedGemRunsSlowMotionAndATapBesideTheCardsResumes) {
    screen->setting->coins = 60;
    OpenGems();
    touch.Tap(b2Vec2(-30, -25));  // beside the cards
    EXPECT_FALSE(GAME_CONTEXT->paused);
    game.RunFrames(35);
    EXPECT_FALSE(screen->gemMenu->visible);
    EXPECT_EQ(screen->setting->coins, 60);

    OpenGems();
    touch.Tap(Card(GEM_SPEED)->GetPosition());
    EXPECT_EQ(screen->setting->coins, 10);
    EXPECT_FALSE(GAME_CONTEXT->paused);
    EXPECT_TRUE(screen->slowMotion->active);
    EXPECT_NE(screen->pauseButtonTag, 0);
    game.RunFrames(35);
    EXPECT_FALSE(screen->gemMenu->visible);
}

}  // namespace
