// The main screen's menus on the whole game, tapped through the real touch road: the start
// menu's map card, mode cards and play button, pausing, resuming, restarting and going back
// to the start menu, the settings panel (at once in effect, written only by Done, closed the
// way its opener needs), paying with the coins held, the end of a lost fight with the
// revenge offer, giving up, the end-of-fight menu, the rewards of rewarded videos (also
// through the desktop's advert stand-in) and when a relax break is due.
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "game/CoinBag.h"
#include "game/GameProcess.h"
#include "game/ProcessModeTable.h"
#include "game/ScreenMain.h"
#include "game/gems/GemItem.h"
#include "game/gems/GemMenu.h"
#include "game/menus/GameMenu.h"
#include "game/menus/GameModeItem.h"
#include "game/menus/GameModeMenu.h"
#include "game/menus/MainActionMenu.h"
#include "game/menus/RevengeMenu.h"
#include "game/menus/SettingMenu.h"
#include "game/modes/WavesGame.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/Ragdoll.h"
#include "platform/DesktopBridge.h"
#include "scene/BattleScene.h"
#include "scene/maps/SceneMap.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameSoundManager.h"
#include "shell/GameSprite.h"
#include "shell/Setting.h"
#include "shell/ToastMessage.h"
#include "tests/support/game/AdvertBridge.h"
#include "tests/support/game/GameHarness.h"
#include "tests/support/game/PanelTouches.h"

namespace {

// Frames until a reward is paid: its 1-tick timer starts with an empty step and, with the
// harness's frame factor a little under 1 now and then, may need one frame more.
constexpr int REWARD_FRAMES = 3;

// A hit that takes all the fighter's health, reported as the world reports hits.
void Beat(Ragdoll* r) { r->GetBone()->BeAttacked(r->GetBody(BODY_HEAD), 1e6f, 10, b2Vec2(1, 0), HIT_PUSH, nullptr); }

std::string LastToast() { return TOAST_MESSAGE->items.empty() ? "" : TOAST_MESSAGE->items.back()->text; }

// The game on a level-3 record with the waves card chosen, at the start menu.
class MainMenus : public ::testing::Test {
protected:
    void SetUp() override {
        ProcessModeTable::Register(PROCESS_WAVES, &WavesGame::Create);
        home = GameHarness::FreshHome(
            "menus", GameHarness::SettingText({{5, "1.125"}, {6, "1.1"}, {7, "300"}, {10, "2"}, {13, "3"}}));
        game = std::make_unique<GameHarness>(home);
        screen = game->RunToMainScreen();
        ASSERT_NE(screen, nullptr);
        touch = std::make_unique<PanelTouches>(*game);
        game->RunFrames(FADE);  // the door has opened
    }
    void TearDown() override {
        touch.reset();
        game.reset();
        ProcessModeTable::Reset();
    }
    Setting Saved() const {
        Setting s;
        s.Load(home + "/setting.dat");
        return s;
    }
    // The waves mode started from the start menu's play button, its pause button in view.
    void Play() {
        touch->Tap(screen->gameMenu->playButton->GetPosition());
        game->RunFrames(FADE);
        ASSERT_EQ(screen->processMode, PROCESS_WAVES);
    }
    // The player beaten; until the revenge offer has faded in.
    void Lose() {
        Beat(screen->player);
        game->RunFrames(ScreenMain::REVENGE_TICKS + FADE);
    }
    MainActionMenu* Battle() const { return screen->mainActionMenu; }

    static constexpr int FADE = 32;  // a 30-tick fade and its first, empty step
    std::string home;
    std::unique_ptr<GameHarness> game;
    std::unique_ptr<PanelTouches> touch;
    ScreenMain* screen = nullptr;
};

TEST_F(MainMenus, AMapCardChangesTheArenaBehindTheMenuAndPlayStartsTheChosenMode) {
    EXPECT_TRUE(screen->gameMenu->visible);
    EXPECT_FALSE(Battle()->active);
    touch->Tap(b2Vec2(22, 16));  // the map card right of the flat ship
    EXPECT_EQ(screen->battleScene->requestedMap, MAP_GROUND_SHIP);
    game->RunFrames(120);  // the cross-fade
    EXPECT_EQ(screen->battleScene->map->mapId, MAP_GROUND_SHIP);
    EXPECT_EQ(screen->processMode, PROCESS_AUTO);  // the idle fight goes on there
    Play();
    EXPECT_FALSE(screen->gameMenu->visible);
    EXPECT_TRUE(Battle()->active);
    EXPECT_FLOAT_EQ(Battle()->pauseButton->opacity, 1);
    EXPECT_EQ(Saved().currentMap, MAP_GROUND_SHIP);
    EXPECT_EQ(Saved().selectedMode, PLAY_VS_INFINITE);
}

TEST_F(MainMenus, OnTheMapRowAMoveOfThreeUnitsIsATapAndAnyMoreADrag) {
    const b2Vec2 next(22, 16);                   // the card right of the chosen one
    touch->Drag(next, next + b2Vec2(3.01f, 0));  // a drag: the chosen card stays nearest the centre
    EXPECT_EQ(screen->battleScene->requestedMap, MAP_FLAT_SHIP);
    game->RunFrames(FADE);
    touch->Drag(next, next + b2Vec2(3.0f, 0));  // a tap on the card
    EXPECT_EQ(screen->battleScene->requestedMap, MAP_GROUND_SHIP);
}

TEST_F(MainMenus, PauseResumeRestartAndBackToTheStartMenu) {
    Play();
    touch->Tap(Battle()->pauseButton->GetPosition());
    EXPECT_TRUE(GAME_CONTEXT->paused);
    touch->Tap(b2Vec2(-25, -20));  // empty space while the pause menu fades in
    EXPECT_TRUE(GAME_CONTEXT->paused);
    game->RunFrames(FADE);
    EXPECT_TRUE(Battle()->IsMenuShown());
    touch->Tap(b2Vec2(-25, -20));
    EXPECT_FALSE(GAME_CONTEXT->paused);
    game->RunFrames(FADE);
    EXPECT_FALSE(Battle()->IsMenuShown());

    touch->Tap(Battle()->pauseButton->GetPosition());
    game->RunFrames(FADE);
    const int serial = screen->modeSerial;
    touch->Tap(Battle()->replayButton->GetPosition());
    EXPECT_FALSE(GAME_CONTEXT->paused);
    EXPECT_EQ(screen->modeSerial, serial + 1);  // a fresh mode of the same kind
    EXPECT_EQ(screen->processMode, PROCESS_WAVES);

    game->RunFrames(FADE);
    touch->Tap(Battle()->pauseButton->GetPosition());
    game->RunFrames(FADE);
    touch->Tap(Battle()->menuButton->GetPosition());
    game->RunFrames(FADE);
    EXPECT_EQ(screen->processMode, PROCESS_AUTO);
    EXPECT_FALSE(GAME_CONTEXT->paused);
    EXPECT_TRUE(screen->gameMenu->visible);
    EXPECT_EQ(screen->gameMenu->offset.x, 0);
    EXPECT_FALSE(Battle()->active);
}

TEST_F(MainMenus, SettingsTakeEffectAtOnceAndAreWrittenOnlyByDone) {
    touch->Tap(screen->gameMenu->settingButton->GetPosition());
    game->RunFrames(FADE);
    SettingMenu* panel = screen->settingMenu;
    ASSERT_TRUE(panel->visible);
    EXPECT_FALSE(screen->gameMenu->visible);  // slid away below
    touch->Tap(panel->soundButton->GetPosition());
    EXPECT_FALSE(screen->setting->soundOn);
    GameSlider* speed = panel->speedSlider;
    const b2Vec2 end = speed->GetPosition() + b2Vec2(speed->bar->width / 2, 0);
    touch->Drag(speed->thumb->position, end);
    EXPECT_FLOAT_EQ(WORLD_SPEED_RATIO, 1.5f);
    EXPECT_FLOAT_EQ(screen->setting->gameSpeed, 1.5f);
    GameSlider* zoom = panel->zoomSlider;
    touch->Drag(zoom->thumb->position, zoom->GetPosition() - b2Vec2(zoom->bar->width / 2, 0));
    EXPECT_FLOAT_EQ(screen->battleScene->zoom, 0.8f);  // the idle fight's camera
    EXPECT_FLOAT_EQ(screen->setting->zoom, 0.8f);
    EXPECT_FALSE(screen->soundManager->playingMusic.empty());
    touch->Tap(panel->musicButton->GetPosition());
    EXPECT_FALSE(screen->setting->musicOn);
    EXPECT_TRUE(screen->soundManager->playingMusic.empty());
    const GameImage* sky = screen->battleScene->background->CurrentImage();
    touch->Tap(panel->backgroundButtons[3]->GetPosition());
    EXPECT_EQ(screen->setting->background, 3);
    EXPECT_NE(screen->battleScene->background->CurrentImage(), sky);
    const Setting before = Saved();
    EXPECT_TRUE(before.soundOn);
    EXPECT_TRUE(before.musicOn);
    EXPECT_FLOAT_EQ(before.gameSpeed, 1.125f);
    EXPECT_FLOAT_EQ(before.zoom, 1.1f);
    EXPECT_EQ(before.background, 0);
    touch->Tap(panel->doneButton->GetPosition());
    const Setting after = Saved();
    EXPECT_FALSE(after.soundOn);
    EXPECT_FALSE(after.musicOn);
    EXPECT_FLOAT_EQ(after.gameSpeed, 1.5f);
    EXPECT_FLOAT_EQ(after.zoom, 0.8f);
    EXPECT_EQ(after.background, 3);
    game->RunFrames(FADE);
    EXPECT_FALSE(panel->visible);
    EXPECT_TRUE(screen->gameMenu->visible);
}

// Opened from the battle menu, Done fades the panel out and goes back to the fight, or,
// after a lost fight, to the end-of-fight menu.
TEST_F(MainMenus, SettingsOpenedInAFightCloseTheWayTheirOpenerNeeds) {
    for (const bool lost : {false, true}) {
        Play();
        if (lost) {
            Lose();
            touch->Tap(screen->revengeMenu->giveUpButton->GetPosition());
            game->RunFrames(ScreenMain::GAME_OVER_TICKS + FADE);
        } else {
            touch->Tap(Battle()->pauseButton->GetPosition());
            game->RunFrames(FADE);
        }
        ASSERT_TRUE(Battle()->IsMenuShown()) << lost;
        touch->Tap(Battle()->settingButton->GetPosition());
        game->RunFrames(FADE);
        ASSERT_TRUE(screen->settingMenu->visible) << lost;
        EXPECT_FALSE(Battle()->IsMenuShown()) << lost;
        touch->Tap(screen->settingMenu->doneButton->GetPosition());
        game->RunFrames(FADE);
        EXPECT_FALSE(screen->settingMenu->visible) << lost;
        EXPECT_EQ(Battle()->IsMenuShown(), lost);
        EXPECT_EQ(Battle()->tapResumes, !lost);
        EXPECT_EQ(GAME_CONTEXT->paused, false) << lost;  // a lost fight runs on behind its menu
        EXPECT_FLOAT_EQ(Battle()->pauseButton->opacity, lost ? 0 : 1);
        screen->GameMenuAction();  // back to the start menu
        game->RunFrames(FADE);
        ASSERT_TRUE(screen->gameMenu->visible) << lost;
    }
}

// Through the battle menu's gem button: the coins held buy a gem of that price, leaving
// none; one coin less is refused with "金币不足" and changes nothing.
TEST_F(MainMenus, PayingExactlyTheCoinsHeldLeavesNoneAndOneCoinShortChangesNothing) {
    Play();
    ASSERT_TRUE(Battle()->gemEnabled);
    touch->Tap(Battle()->gemButton->GetPosition());
    game->RunFrames(FADE);
    ASSERT_TRUE(screen->gemMenu->visible);
    GemItem* gem = nullptr;
    for (GemItem* g : screen->gemMenu->shownGems)
        if (g->price > 0) gem = g;
    ASSERT_NE(gem, nullptr);
    const GemType type = gem->type;
    const int price = gem->price;
    const int saved = Saved().coins;

    screen->setting->coins = price - 1;
    touch->Tap(gem->GetPosition());
    EXPECT_EQ(LastToast(), "金币不足");
    EXPECT_EQ(screen->setting->coins, price - 1);
    EXPECT_EQ(Saved().coins, saved);
    EXPECT_TRUE(screen->gemMenu->visible);
    EXPECT_TRUE(GAME_CONTEXT->paused);
    bool offered = false;
    for (const GemInfo& g : screen->gameProcess->GetGems()) offered = offered || g.type == type;
    EXPECT_TRUE(offered);

    screen->setting->coins = price;
    touch->Tap(gem->GetPosition());
    EXPECT_EQ(screen->setting->coins, 0);
    EXPECT_EQ(Saved().coins, 0);
    EXPECT_FALSE(GAME_CONTEXT->paused);
}

TEST_F(MainMenus, ThreeLivesAreOfferedAndAWatchedVideoBringsThePlayerBack) {
    AdvertBridge adverts;
    Play();
    Beat(screen->player);
    game->RunFrames(ScreenMain::REVENGE_TICKS - 5);
    EXPECT_FALSE(screen->revengeMenu->IsShown());
    EXPECT_FLOAT_EQ(Battle()->pauseButton->opacity, 0);  // hidden at the death
    game->RunFrames(5 + FADE);
    ASSERT_TRUE(screen->revengeMenu->IsShown());
    EXPECT_TRUE(GAME_CONTEXT->paused);
    EXPECT_EQ(screen->revengeMenu->lifeCount, 3);

    adverts.videoReady = false;
    touch->Tap(screen->revengeMenu->revengeButton->GetPosition());
    EXPECT_EQ(LastToast(), "视频还未准备好，请稍后再尝试~");
    EXPECT_EQ(screen->rewardKind, ScreenMain::REWARD_NONE);
    EXPECT_TRUE(screen->revengeMenu->IsShown());

    adverts.videoReady = true;
    touch->Tap(screen->revengeMenu->revengeButton->GetPosition());
    EXPECT_EQ(adverts.videosShown, 1);
    game->RunFrames(10);
    EXPECT_TRUE(GAME_CONTEXT->paused);  // until the video has paid
    AdvertBridge::Reward();
    game->RunFrames(REWARD_FRAMES);
    EXPECT_FALSE(GAME_CONTEXT->paused);
    EXPECT_EQ(static_cast<WavesGame*>(screen->gameProcess)->lives, 2);
    game->RunFrames(FADE);
    EXPECT_FALSE(screen->revengeMenu->IsShown());
    game->RunFrames(ScreenMain::REVENGE_PAUSE_BUTTON_TICKS - FADE - 10);
    EXPECT_FLOAT_EQ(Battle()->pauseButton->opacity, 0);
    game->RunFrames(10 + FADE);
    EXPECT_FLOAT_EQ(Battle()->pauseButton->opacity, 1);  // back 500 ticks after the revenge
}

TEST_F(MainMenus, GivingUpEndsInTheEndOfFightMenuWhichIgnoresEmptySpace) {
    Play();
    Lose();
    touch->Tap(screen->revengeMenu->giveUpButton->GetPosition());
    EXPECT_FALSE(GAME_CONTEXT->paused);
    game->RunFrames(ScreenMain::GAME_OVER_TICKS - 5);
    EXPECT_FALSE(Battle()->IsMenuShown());
    game->RunFrames(5 + FADE);
    ASSERT_TRUE(Battle()->IsMenuShown());
    EXPECT_FALSE(Battle()->tapResumes);
    touch->Tap(b2Vec2(-25, -20));
    EXPECT_TRUE(Battle()->IsMenuShown());
    const int serial = screen->modeSerial;
    touch->Tap(Battle()->replayButton->GetPosition());
    EXPECT_EQ(screen->modeSerial, serial + 1);
    game->RunFrames(FADE);
    EXPECT_FALSE(Battle()->IsMenuShown());
    EXPECT_TRUE(Battle()->tapResumes);
}

TEST_F(MainMenus, ARewardPaysWhatItsVideoWasShownFor) {
    AdvertBridge adverts;
    const int coins = screen->setting->coins;
    screen->playTime = 500;
    AdvertBridge::Reward();  // nobody asked: nothing paid, play time starts again
    game->RunFrames(REWARD_FRAMES);
    EXPECT_EQ(screen->setting->coins, coins);
    EXPECT_LT(screen->playTime, 5);

    COIN_BAG->ButtonClickEventHandler(COIN_BAG->freeCoinButton);  // the free-coin button
    EXPECT_EQ(adverts.videosShown, 1);
    adverts.videoReady = false;
    screen->RevengeAction();  // asked meanwhile, without a video
    EXPECT_EQ(screen->rewardKind, ScreenMain::REWARD_NONE);
    AdvertBridge::Reward();  // the late reward of the first video
    game->RunFrames(REWARD_FRAMES);
    EXPECT_EQ(screen->setting->coins, coins + 200);
    EXPECT_EQ(Saved().coins, coins + 200);
    AdvertBridge::Reward();  // a second answer to the same video pays nothing more
    game->RunFrames(REWARD_FRAMES);
    EXPECT_EQ(screen->setting->coins, coins + 200);
}

TEST_F(MainMenus, TheDesktopsAdvertStandInPaysTheFreeCoins) {
    platform::DesktopBridgeOptions options;
    options.advertStandIn = true;
    options.advertDelayMs = 5;
    platform::DesktopBridge bridge(options);
    platform::NativeBridge* old = platform::NativeBridge::Current();
    platform::NativeBridge::SetCurrent(&bridge);
    const int coins = screen->setting->coins;
    screen->RequestFreeCoin();
    for (int i = 0; i < 400 && screen->setting->coins == coins; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        game->RunFrames(1);
    }
    platform::NativeBridge::SetCurrent(old);
    EXPECT_EQ(screen->setting->coins, coins + 200);
}

// A relax break is due after 18000 ticks of play, outside the network game and with an
// interstitial ready; showing it starts the play time again.
TEST_F(MainMenus, ARelaxBreakIsDueAfterLongPlayWithAnAdvertReadyOutsideTheNetworkGame) {
    struct Case {
        float played;
        bool ready;
        ProcessMode mode;
        bool due;
    };
    const Case cases[] = {
        {18000, true, PROCESS_WAVES, true},
        {17999, true, PROCESS_WAVES, false},
        {18000, false, PROCESS_WAVES, false},
        {18000, true, PROCESS_MULTIPLAYER, false},
    };
    AdvertBridge adverts;
    const ProcessMode shown = screen->processMode;
    for (const Case& c : cases) {
        screen->playTime = c.played;
        adverts.interstitialReady = c.ready;
        screen->processMode = c.mode;
        EXPECT_EQ(screen->IsRelaxTime(), c.due) << c.played << " " << c.ready << " " << c.mode;
    }
    screen->processMode = shown;
    screen->ShowInterstitial();
    EXPECT_EQ(adverts.interstitialsShown, 1);
    EXPECT_EQ(screen->playTime, 0);
}

// Each card of the mode carousel, tapped and played, starts its own mode.
class CardModes : public MainMenus {
protected:
    class Stub : public GameProcess {
    public:
        explicit Stub(GameProcessDelegate* d) : GameProcess(d) {}
        static GameProcess* Create(GameProcessDelegate* d) { return new Stub(d); }
    };
};

TEST_F(CardModes, PlayStartsTheModeOfTheChosenCard) {
    const std::pair<GamePlayMode, ProcessMode> cards[] = {
        {PLAY_TRAIN, PROCESS_PRACTICE},   {PLAY_VS_INFINITE, PROCESS_WAVES}, {PLAY_VS99, PROCESS_EXTREME},
        {PLAY_COOP, PROCESS_MULTIPLAYER}, {PLAY_GUNFIRE, PROCESS_SHOOTING},  {PLAY_PROTECTOR, PROCESS_METEOR},
    };
    for (const auto& card : cards) ProcessModeTable::Register(card.second, &Stub::Create);
    GameModeMenu* modes = screen->gameMenu->modeMenu;
    for (size_t i = 0; i < modes->items.size(); ++i) {
        const auto& [card, mode] = cards[i];
        ASSERT_EQ(modes->items[i]->type, card);
        touch->Tap(b2Vec2(modes->CardX(static_cast<int>(i)), GameModeMenu::LAYOUT.rowY));
        game->RunFrames(FADE);
        EXPECT_EQ(modes->GetSelectedGame(), card);
        touch->Tap(screen->gameMenu->playButton->GetPosition());
        game->RunFrames(2);
        EXPECT_EQ(screen->processMode, mode) << card;
        EXPECT_NE(dynamic_cast<Stub*>(screen->gameProcess), nullptr) << card;
        EXPECT_EQ(Saved().selectedMode, card);
        screen->GameMenuAction();  // back to the start menu
        game->RunFrames(FADE);
        ASSERT_TRUE(screen->gameMenu->visible) << card;
    }
}

TEST_F(MainMenus, WithoutABridgeNoVideoIsReadyAndNothingIsPaid) {
    const int coins = screen->setting->coins;
    screen->RequestFreeCoin();
    EXPECT_EQ(LastToast(), "视频还未准备好，请稍后再尝试~");
    game->RunFrames(5);
    EXPECT_EQ(screen->setting->coins, coins);
}

}  // namespace
