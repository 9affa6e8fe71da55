/*
 * Checks the frame loop from two sides. Tests on a GameHarness run frames through the root scene
 * and look at the frame factor and the hand-over from the loading screen. Tests on a bare
 * GameContext drive a GameManager by hand: InitGameManager, one GameLoopProcess to bring up the
 * first screen, then ChangeScreen, which takes effect in the next GameLoopProcess. LoggedManager
 * supplies LoggedScreens that write to the global g_log, so the order of events can be compared as
 * a list; ContextTest empties it before each test.
 */
#include <cmath>
#include <string>
#include <vector>

#include <ostream>

#include <gtest/gtest.h>

#include "shell/ActionItem.h"
#include "shell/EntryGameScene.h"
#include "shell/GameActionManager.h"
#include "shell/GameCamera.h"
#include "shell/GameContext.h"
#include "shell/GameController.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameInput.h"
#include "shell/GameManager.h"
#include "shell/GameNotification.h"
#include "tests/support/game/GameHarness.h"

namespace {

struct FactorCase {
    const char* name;
    float fps;
    float seconds;
    // 60 / fps, but not above 1: 120 fps gives 0.5, while 30 fps stays at 1 instead of 2.
    float factor;
    // GoogleTest finds this by argument-dependent lookup and prints the case name instead of raw
    // bytes.
    friend void PrintTo(const FactorCase& c, std::ostream* os) { *os << c.name; }
};

class FrameFactor : public ::testing::TestWithParam<FactorCase> {};

TEST_P(FrameFactor, IsMeasuredOncePerSecond) {
    const FactorCase& c = GetParam();
    GameHarness game(1280, 720);
    ASSERT_TRUE(game.Started());
    // Rounded, since a float product can land just below a whole number. 2.5 s at 60 fps is 150
    // frames; 0.9 s at 120 fps is 108, which stops short of the first measurement.
    int frames = static_cast<int>(std::lround(c.seconds * c.fps));
    game.RunFrames(frames, 1.0f / c.fps);
    EXPECT_NEAR(GAME_CONTEXT->frameFactor, c.factor, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Rates, FrameFactor,
                         ::testing::Values(FactorCase{"fps30_runs_slower_never_skips", 30, 2.5f, 1},
                                           FactorCase{"fps60", 60, 2.5f, 1},
                                           FactorCase{"fps120_first_second_keeps_1", 120, 0.9f, 1},
                                           FactorCase{"fps120_halves_after_a_second", 120, 1.5f, 0.5f}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(FrameFactor, CarriesTheFractionOfASecondOver) {
    GameHarness game(1280, 720);
    EntryGameScene* root = game.Root();
    ASSERT_NE(root, nullptr);
    root->secondTimer = 0;
    root->frameCount = 0;
    for (int i = 0; i < 58; ++i) root->Update(1.0f / 60);
    // 58 updates make about 0.967 s; this one adds 0.053 s and crosses the second. 60 / 59 would
    // be 1.017, so the factor is held at 1.
    root->Update(1.02f - 58.0f / 60);  // 59 frames, 1.02 s
    EXPECT_NEAR(root->secondTimer, 0.02f, 1e-4);
    EXPECT_EQ(root->frameCount, 0);
    EXPECT_FLOAT_EQ(GAME_CONTEXT->frameFactor, 1);
}

TEST(LoadingScreen, HandsOverToTheMainScreenOnFrame62) {
    GameHarness game(1280, 720);
    game.RunFrames(61);
    EXPECT_EQ(game.Root()->controller->CurrentScreenId(), 0);
    game.RunFrames(1);
    EXPECT_EQ(game.Root()->controller->CurrentScreenId(), 1);
    game.RunFrames(100);
    EXPECT_EQ(game.Root()->controller->CurrentScreenId(), 1);
}

// Screens that write what happens to them into one log.
std::vector<std::string> g_log;

class LoggedScreen : public GameScreen {
public:
    explicit LoggedScreen(std::string name) : name_(std::move(name)) { g_log.push_back("create " + name_); }
    ~LoggedScreen() override { g_log.push_back("destroy " + name_); }
    void StartScreen() override {
        g_log.push_back("start " + name_);
        // Copied here because the manager's resets must already be done when StartScreen runs; a
        // check after the frame could not tell the order.
        speedAtStart = WORLD_SPEED_RATIO;
        zoomAtStart = GAME_CONTEXT->camera->zoom;
        colorAtStart = GAME_CONTEXT->graphic->color;
    }
    void EndScreen() override { g_log.push_back("end " + name_); }
    void Update() override { ++updates; }
    void Draw(GameGraphic*) override { ++draws; }
    int updates = 0;
    int draws = 0;
    float speedAtStart = -1;
    float zoomAtStart = -1;
    GameColor colorAtStart{0, 0, 0, 0};

private:
    std::string name_;
};

class LoggedManager : public GameManager {
public:
    GameScreen* SwitchScreen(int id) override {
        // Ids -1 and 0 give an A and 1 gives a B; null stands for an unknown id.
        if (id < -1 || id > 1) return nullptr;
        return new LoggedScreen(id == 1 ? "B" : "A");
    }
};

// A bare context, without a host.
class ContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitEnvironmentVariable(1280, 720, 240);
        GAME_CONTEXT = new GameContext();
        GAME_CONTEXT->InitContext();
        g_log.clear();
    }
    void TearDown() override {
        // The tests' managers are locals or deleted in the test body, so they are gone before the
        // context they are registered with.
        delete GAME_CONTEXT;
        GAME_CONTEXT = nullptr;
    }
};

using ScreenChange = ContextTest;

TEST_F(ScreenChange, EndsOldBuildsAndStartsNewThenDeletesOld) {
    LoggedManager m;
    m.InitGameManager(GAME_CONTEXT);
    m.GameLoopProcess(GAME_CONTEXT);
    m.ChangeScreen(1, nullptr);
    // Cleared after the request: had ChangeScreen ended A at once, "end A" would be missing from
    // the log compared below.
    g_log.clear();
    m.GameLoopProcess(GAME_CONTEXT);
    EXPECT_EQ(g_log, (std::vector<std::string>{"end A", "create B", "start B", "destroy A"}));
    // The manager's destructor leaves its screen alive, so the test has to delete it.
    delete m.currentScreen;
}

TEST_F(ScreenChange, ResetsWorldSpeedColourAndCameraBeforeTheNewScreenStarts) {
    LoggedManager m;
    m.InitGameManager(GAME_CONTEXT);
    m.GameLoopProcess(GAME_CONTEXT);
    GAME_CONTEXT->camera->zoom = 3;
    GAME_CONTEXT->camera->position.Set(5, 5);
    WORLD_SPEED_RATIO = 0.5f;
    GAME_CONTEXT->graphic->SetColor(0, 1, 0, 0.5f);
    m.ChangeScreen(1, nullptr);
    m.GameLoopProcess(GAME_CONTEXT);
    auto* b = static_cast<LoggedScreen*>(m.currentScreen);
    EXPECT_FLOAT_EQ(b->speedAtStart, 1);
    EXPECT_FLOAT_EQ(b->zoomAtStart, 1);
    // Green was already 1, so red and alpha are the channels that show the reset from (0, 1, 0,
    // 0.5).
    EXPECT_FLOAT_EQ(b->colorAtStart.g, 1);
    EXPECT_FLOAT_EQ(b->colorAtStart.r, 1);
    EXPECT_FLOAT_EQ(b->colorAtStart.a, 1);
    EXPECT_FLOAT_EQ(GAME_CONTEXT->camera->position.x, 0);
    delete m.currentScreen;
}

TEST_F(ScreenChange, LaterRequestInAFrameReplacesEarlierAndUnknownIdsLeaveNoScreen) {
    LoggedManager m;
    m.InitGameManager(GAME_CONTEXT);
    m.GameLoopProcess(GAME_CONTEXT);
    m.ChangeScreen(1, nullptr);
    // 7 replaces the pending 1. SwitchScreen answers null for it, A is destroyed all the same, and
    // no screen is left to delete at the end.
    m.ChangeScreen(7, nullptr);
    m.GameLoopProcess(GAME_CONTEXT);
    EXPECT_EQ(m.currentScreen, nullptr);
    EXPECT_EQ(g_log.back(), "destroy A");
    m.GameLoopProcess(GAME_CONTEXT);  // nothing to run, nothing breaks
}

class CountingTimer : public ActionItemDelegate {
public:
    void DidFinishAction(int) override { ++finished; }
    int finished = 0;
};

TEST_F(ScreenChange, PauseNotificationStopsLogicButNotDrawing) {
    LoggedManager m;
    m.InitGameManager(GAME_CONTEXT);
    m.GameLoopProcess(GAME_CONTEXT);
    auto* screen = static_cast<LoggedScreen*>(m.currentScreen);
    GameActionManager timers;
    CountingTimer timer;
    // Needs three updates: one to arm, two to count. The loop reaches this manager through the
    // global list and gives it one update before the pause and two after; the five paused passes
    // must add none.
    timers.Schedule(2, &timer);
    GameInput* in = GAME_CONTEXT->input;
    in->TouchBegan(b2Vec2(640, 360));
    m.GameLoopProcess(GAME_CONTEXT);
    b2Vec2 world = in->fingers[0].worldPosition;

    GAME_CONTEXT->notification->PostNotification("GAME_PAUSE_NOTIFICATION", nullptr);
    // The finger moves during the pause, but only a running pass maps it to the world again, so
    // worldPosition keeps its old value until the resume.
    in->TouchMoved(b2Vec2(100, 100));
    int updates = screen->updates, draws = screen->draws;
    for (int i = 0; i < 5; ++i) m.GameLoopProcess(GAME_CONTEXT);
    EXPECT_EQ(screen->updates, updates);
    EXPECT_EQ(screen->draws, draws + 5);
    EXPECT_EQ(timer.finished, 0);
    EXPECT_FLOAT_EQ(in->fingers[0].worldPosition.x, world.x);

    GAME_CONTEXT->notification->PostNotification("GAME_RESUME_NOTIFICATION", nullptr);
    m.GameLoopProcess(GAME_CONTEXT);
    m.GameLoopProcess(GAME_CONTEXT);
    EXPECT_EQ(timer.finished, 1);
    EXPECT_NE(in->fingers[0].worldPosition.x, world.x);
    delete m.currentScreen;
}

TEST_F(ScreenChange, TeardownLeavesTheCurrentScreen) {
    auto* m = new LoggedManager();
    m->InitGameManager(GAME_CONTEXT);
    m->GameLoopProcess(GAME_CONTEXT);
    GameScreen* screen = m->currentScreen;
    NotificationDelegate* observer = m;
    EXPECT_TRUE(GAME_CONTEXT->notification->IsObserverExist(observer, "GAME_PAUSE_NOTIFICATION"));
    delete m;
    EXPECT_EQ(g_log.back(), "start A");
    EXPECT_TRUE(GAME_CONTEXT->notification->observers.empty());
    delete screen;
}

}  // namespace
