// A whole run of the waves mode as a player plays it: the game started on a host as the
// program starts it (with the desktop's advert stand-in), a record of level 1, every step
// taken by touches through the platform's touch road: the waves card and Play on the start
// menu, a fight steered by taps at the nearest enemy until the player has fallen three
// times, a revenge after each of the first two falls (each bought with a stand-in video),
// giving up after the third, "游戏失败" in the sky, the end-of-fight menu and back to the
// start menu. The record on disk then holds the run's kills, coins, experience and best
// wave. The moments are written as one strip, tests/frames/waves_run.png.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "game/ScreenMain.h"
#include "game/bags/WeaponBag.h"
#include "game/bags/WeaponItem.h"
#include "game/gems/GemItem.h"
#include "game/gems/GemMenu.h"
#include "game/menus/GameMenu.h"
#include "game/menus/GameModeItem.h"
#include "game/menus/GameModeMenu.h"
#include "game/menus/MainActionMenu.h"
#include "game/menus/RevengeMenu.h"
#include "game/modes/WavesGame.h"
#include "items/RagdollFactory.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/Ragdoll.h"
#include "physics/ragdoll/RagdollWorld.h"
#include "platform/DesktopBridge.h"
#include "platform/FileUtils.h"
#include "platform/Image.h"
#include "platform/Touch.h"
#include "scene/BattleScene.h"
#include "scene/space/SpaceMessages.h"
#include "shell/GameButton.h"
#include "shell/GameCamera.h"
#include "shell/GameContext.h"
#include "shell/Setting.h"
#include "tests/support/PictureStrip.h"
#include "tests/support/base/TestFiles.h"
#include "tests/support/game/GameHarness.h"
#include "tests/support/game/PanelTouches.h"

namespace {

constexpr int kW = 640;
constexpr int kH = 360;
constexpr int FADE = 32;  // a 30-tick fade and its first, empty step

// The desktop's advert stand-in, installed for the run: rewarded videos are available and
// pay after a short while.
class StandIn {
public:
    StandIn() : bridge(Options()) { platform::NativeBridge::SetCurrent(&bridge); }
    ~StandIn() { platform::NativeBridge::SetCurrent(nullptr); }
    static platform::DesktopBridgeOptions Options() {
        platform::DesktopBridgeOptions o;
        o.advertStandIn = true;
        o.advertDelayMs = 30;
        return o;
    }
    platform::DesktopBridge bridge;
};

// The player's side of the run: taps at the nearest living enemy, and the moments kept.
class PlayerRun {
public:
    PlayerRun(GameHarness& g, ScreenMain* s) : game(g), screen(s), touch(g) {}

    // A tap on a point of the screen-fixed view (menus and buttons).
    void TapPanel(b2Vec2 at) { touch.Tap(at); }
    // Fights for a frame: every 8 frames a touch goes down on the enemy to strike (a boss
    // first, else the nearest one within reach) and is lifted in the next frame, so the
    // player strikes towards it; with nobody in reach it walks towards the nearest enemy
    // that stands in the arena (a swipe held for 20 frames).
    void FightFrame() {
        Ragdoll* player = screen->player;
        auto& touches = game.Host().Dispatcher();
        const b2Vec2 me = player->GetPosition();
        if (walking > 0) {
            if (--walking == 0) touches.DispatchTouchesEnded(World(me));
        } else if (down) {
            touches.DispatchTouchesEnded(World(me));
            down = false;
        } else if (frame % 8 == 0 && player->IsAlive() && !GAME_CONTEXT->paused) {
            Ragdoll* target = nullptr;
            Ragdoll* nearest = nullptr;
            float best = 1e9f;
            for (Ragdoll* e : screen->ragdollWorld->GetEnemyRagdollList()) {
                if (!e->IsAlive() || !e->IsControlling()) continue;  // gone, or still on its ship
                const float d = (e->GetPosition() - me).Length();
                if (d < best) {
                    best = d;
                    nearest = e;
                }
                if (d < 12 && IsBoss(e)) target = e;
            }
            if (!target && best < 12) target = nearest;
            if (target) {
                touches.DispatchTouchesBegan(World(target->GetPosition()));
                down = true;
            } else if (nearest) {
                touches.DispatchTouchesBegan(World(me));
                touches.DispatchTouchesMoved(World(me + b2Vec2(nearest->GetPosition().x > me.x ? 4.0f : -4.0f, 0)));
                walking = 20;
            }
        }
        game.RunFrames(1);
        ++frame;
    }
    // Fights until the player has fallen; the frames it took.
    int FightUntilFallen(int limit) {
        int n = 0;
        while (screen->player->IsAlive() && n < limit) {
            FightFrame();
            ++n;
        }
        if (down || walking > 0) {
            game.Host().Dispatcher().DispatchTouchesEnded(World(screen->player->GetPosition()));
            down = false;
            walking = 0;
        }
        return n;
    }
    // Frames until the test holds, waiting a little between frames for the stand-in's
    // thread; the frames run.
    int Until(const std::function<bool()>& done, int limit, bool waitReal = false) {
        for (int i = 1; i <= limit; ++i) {
            game.RunFrames(1);
            if (done()) return i;
            if (waitReal) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return limit;
    }
    bool IsBoss(Ragdoll* r) const {
        auto* waves = dynamic_cast<WavesGame*>(screen->gameProcess);
        return waves &&
               std::find(waves->livingBosses.begin(), waves->livingBosses.end(), r) != waves->livingBosses.end();
    }
    // The next frame kept as a moment of the strip.
    void Shoot() {
        const std::string path = dir + "/shot.png";
        game.Host().CaptureNextFrame(path);
        game.RunFrames(1);
        platform::Image shot;
        if (shot.LoadPNG(path) && shot.Channels() == 4)
            strip.Add(std::vector<std::uint8_t>(shot.Data(), shot.Data() + shot.ByteCount()), shot.Width(),
                      shot.Height());
    }
    // The screen point of a world point under the battle camera.
    static platform::TouchList World(b2Vec2 at) {
        const b2Vec2 p = GAME_CONTEXT->camera->ConvertWorldToScreen(at);
        platform::Touch t;
        t.x = p.x;
        t.y = p.y;
        return {t};
    }

    GameHarness& game;
    ScreenMain* screen;
    PanelTouches touch;
    PictureStrip strip{3};
    std::string dir = FreshTestDir("waves-run-shots");
    int frame = 0;
    bool down = false;
    int walking = 0;  // frames the walking swipe is still held
};

std::vector<std::string> SceneTexts(ScreenMain* screen) {
    std::vector<std::string> texts;
    for (SpaceMessage* m : screen->battleScene->messages->messages)
        if (auto* t = dynamic_cast<SpaceMessageText*>(m)) texts.push_back(t->text);
    return texts;
}

}  // namespace

TEST(WavesRun, ALevelOnePlayerFightsFallsThreeTimesRevengesTwiceGivesUpAndTheRecordKeepsTheRun) {
    StandIn adverts;
    const std::string home = GameHarness::FreshHome(
        "waves-run", GameHarness::SettingText({{5, "1.125"},
                                               {6, "1.1"},
                                               {7, "500"},
                                               {8, "2,3"},  // three swords in stock
                                               {9, "2,0,0"},
                                               {10, "0"},  // the practice card chosen last
                                               {13, "1"},
                                               {15, std::to_string(RagdollFactory::GetLevelScore(2))},
                                               {25, "0,0,1"}}));
    GameHarness game(home, kW, kH, platform::Backend::Headless);
    ASSERT_TRUE(game.Started());
    srand48(1);  // one run, not the clock's: the checks below hold for the fight they saw
    game.Host().SetRenderOnlyCaptures(true);  // a long run: only its moments are rendered
    ScreenMain* screen = game.RunToMainScreen();
    ASSERT_NE(screen, nullptr);
    PlayerRun run(game, screen);
    game.RunFrames(60);  // the door has opened on the idle fight behind the start menu
    ASSERT_TRUE(screen->gameMenu->visible);
    run.Shoot();

    // The waves card, then Play.
    GameModeMenu* modes = screen->gameMenu->modeMenu;
    int wavesCard = -1;
    for (int i = 0; i < static_cast<int>(modes->items.size()); ++i)
        if (modes->items[i]->type == PLAY_VS_INFINITE) wavesCard = i;
    ASSERT_GE(wavesCard, 0);
    run.TapPanel(b2Vec2(modes->CardX(wavesCard), modes->layout.rowY));
    game.RunFrames(FADE);
    EXPECT_EQ(modes->GetSelectedGame(), PLAY_VS_INFINITE);
    run.TapPanel(screen->gameMenu->playButton->GetPosition());
    game.RunFrames(FADE);
    ASSERT_EQ(screen->processMode, PROCESS_WAVES);
    auto* waves = dynamic_cast<WavesGame*>(screen->gameProcess);
    ASSERT_NE(waves, nullptr);
    const int levelHealth = static_cast<int>(RagdollFactory::GetHealthLevel(1));
    EXPECT_FLOAT_EQ(screen->player->GetBone()->GetHealthMax(), static_cast<float>(levelHealth));
    run.Until([&] { return screen->ragdollWorld->GetEnemyCount() > 0; }, 600);

    // A sword from the weapon bag, and 50 more strength from the gem menu for 80 coins.
    ASSERT_EQ(waves->weaponBag->buttons.size(), 1u);
    run.TapPanel(waves->weaponBag->buttons[0]->GetPosition());
    EXPECT_EQ(waves->weaponBag->selected, waves->weaponBag->buttons[0]);
    const float strength = screen->player->GetBone()->GetStrength();
    run.TapPanel(screen->mainActionMenu->gemButton->GetPosition());
    game.RunFrames(FADE);
    GemItem* levelUp = nullptr;
    for (GemItem* g : screen->gemMenu->shownGems)
        if (g->type == GEM_LEVELUP) levelUp = g;
    ASSERT_NE(levelUp, nullptr);
    run.TapPanel(levelUp->GetPosition());
    game.RunFrames(FADE);
    EXPECT_FALSE(GAME_CONTEXT->paused);
    EXPECT_FLOAT_EQ(screen->player->GetBone()->GetStrength(), strength + 50);
    EXPECT_EQ(screen->setting->coins, 420);
    game.RunFrames(60);
    run.Shoot();

    for (int fall = 1; fall <= 3; ++fall) {
        SCOPED_TRACE(fall);
        const int fought = run.FightUntilFallen(30000);
        ASSERT_FALSE(screen->player->IsAlive()) << "still standing after " << fought << " frames";
        if (fall == 1) run.Shoot();
        // The offer comes 90 ticks later, over the paused game, with the lives left.
        run.Until([&] { return screen->revengeMenu->IsShown(); }, ScreenMain::REVENGE_TICKS + FADE + 60);
        ASSERT_TRUE(screen->revengeMenu->IsShown());
        game.RunFrames(FADE);
        EXPECT_TRUE(GAME_CONTEXT->paused);
        EXPECT_EQ(screen->revengeMenu->lifeCount, 4 - fall);
        if (fall != 2) run.Shoot();
        if (fall == 3) break;
        // A revenge: the stand-in's video pays, the player stands up again at full health.
        run.TapPanel(screen->revengeMenu->revengeButton->GetPosition());
        // The video pays on its thread before the next frame, so the run goes on at the
        // same frame every time (while a frame can run, the waiting frames would vary).
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        run.Until([&] { return !GAME_CONTEXT->paused; }, 2000, true);
        ASSERT_FALSE(GAME_CONTEXT->paused);
        EXPECT_EQ(waves->GetLifeCount(), 3 - fall);
        EXPECT_TRUE(screen->player->IsAlive());
        EXPECT_FLOAT_EQ(screen->player->GetBone()->GetHealth(), RagdollFactory::GetHealthLevel(screen->setting->level));
        game.RunFrames(FADE);
        if (fall == 1) run.Shoot();
    }

    // Giving up: "游戏失败" once the player lies still, then the end-of-fight menu.
    run.TapPanel(screen->revengeMenu->giveUpButton->GetPosition());
    EXPECT_FALSE(GAME_CONTEXT->paused);
    run.Until(
        [&] {
            const std::vector<std::string> t = SceneTexts(screen);
            return std::find(t.begin(), t.end(), "游戏失败") != t.end();
        },
        600);
    const std::vector<std::string> texts = SceneTexts(screen);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "游戏失败"), texts.end());
    run.Until([&] { return screen->mainActionMenu->IsMenuShown(); }, ScreenMain::GAME_OVER_TICKS + FADE + 60);
    ASSERT_TRUE(screen->mainActionMenu->IsMenuShown());
    run.Until([&] { return screen->battleScene->hovering; }, 900);  // the sky has sunk to the message
    EXPECT_TRUE(screen->battleScene->hovering);
    run.Shoot();

    const int kills = waves->kills;
    const int wave = waves->wave;
    const int coins = screen->setting->coins;

    // Back to the start menu: the idle fight again.
    run.TapPanel(screen->mainActionMenu->menuButton->GetPosition());
    game.RunFrames(2 * FADE);
    EXPECT_EQ(screen->processMode, PROCESS_AUTO);
    EXPECT_TRUE(screen->gameMenu->visible);
    run.Shoot();

    // The record on disk holds the run.
    Setting saved;
    saved.Load(home + "/setting.dat");
    EXPECT_GE(wave, 2);  // the first wave was cleared
    EXPECT_GT(kills, 20);
    EXPECT_EQ(saved.killCount, kills);
    EXPECT_EQ(saved.coins, coins);
    EXPECT_TRUE(saved.level > 1 || saved.experience > 0);
    EXPECT_EQ(saved.bestWave, wave);
    std::printf("run: %d frames, kills %d, coins %d, level %d, experience %d, best wave %d\n", run.frame,
                saved.killCount, saved.coins, saved.level, saved.experience, saved.bestWave);
    ASSERT_TRUE(run.strip.Write(PictureStrip::FramePath("waves_run")));
}
