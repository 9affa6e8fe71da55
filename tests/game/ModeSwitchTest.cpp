// The game-mode contract on the running main screen: the switch, deferred requests, pause.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/GameProcess.h"
#include "game/GameProcessDelegate.h"
#include "game/ProcessModeTable.h"
#include "game/ScreenMain.h"
#include "items/RagdollFactory.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/Ragdoll.h"
#include "physics/ragdoll/RagdollWorld.h"
#include "shell/GameContext.h"
#include "shell/GameNotification.h"
#include "shell/Setting.h"
#include "tests/support/game/AdvertBridge.h"
#include "tests/support/game/GameHarness.h"

namespace {

// What the test modes saw, in order.
std::vector<std::string> g_log;

// A mode that writes its life into the log under its name.
template <int MODE>
class LoggedMode : public GameProcess {
public:
    explicit LoggedMode(GameProcessDelegate* d) : GameProcess(d) { g_log.push_back(std::string("new ") + Name()); }
    ~LoggedMode() override { g_log.push_back(std::string("delete ") + Name()); }
    // Static and dependent on MODE alone, so the constructor and destructor can log it without a
    // virtual call.
    static const char* Name() { return ProcessModeName(MODE); }
    static GameProcess* Create(GameProcessDelegate* d) { return new LoggedMode(d); }
    // Logs before the checks, so the "init" entry is there even when one fails. The checks pin
    // that the player and the world are set by the time this is called.
    void InitProcess() override {
        g_log.push_back(std::string("init ") + Name());
        ASSERT_NE(player, nullptr);
        ASSERT_NE(ragdollWorld, nullptr);
    }
    void Update() override {
        ++updates;
        if (switchOnUpdate >= 0) {
            // The two lines after this call still run in this object, and one writes a member, so
            // SwitchGame must only record the request. Deleting the mode here would make that
            // write a use after free.
            delegate->SwitchGame(static_cast<ProcessMode>(switchOnUpdate));
            g_log.push_back(std::string("asked in ") + Name());
            switchOnUpdate = -1;
        }
    }
    // Keeps the pointers for comparing identity and order; the tests never dereference them.
    void GoodbyeRagdoll(Ragdoll* r) override { goodbyes.push_back(r); }
    int GetTimeTick() override { return timeTick; }
    int updates = 0;
    // A ProcessMode to ask for in the next Update, or -1 for none; Update sets it back to -1, so
    // one setting makes one request.
    int switchOnUpdate = -1;
    int timeTick = MODE == PROCESS_AUTO ? 0 : 1;  // as the idle fight
    std::vector<Ragdoll*> goodbyes;
};
using WavesMode = LoggedMode<PROCESS_WAVES>;
using ExtremeMode = LoggedMode<PROCESS_EXTREME>;
using IdleMode = LoggedMode<PROCESS_AUTO>;

// The game on a home with a level-3 record; the test modes stand in for the real ones.
class ModeSwitch : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        // The modes are registered before the game starts, because reaching the main screen
        // already builds the idle one from this table.
        ProcessModeTable::Register(PROCESS_AUTO, &IdleMode::Create);
        ProcessModeTable::Register(PROCESS_WAVES, &WavesMode::Create);
        ProcessModeTable::Register(PROCESS_EXTREME, &ExtremeMode::Create);
        game = std::make_unique<GameHarness>(
            GameHarness::FreshHome("mode-switch", GameHarness::SettingText({{5, "1"}, {6, "1"}, {13, "3"}})));
        screen = game->RunToMainScreen();
        ASSERT_NE(screen, nullptr);
        // Drops the entries of the idle mode built during start-up, so each test's log begins with
        // its own switches.
        g_log.clear();
    }
    void TearDown() override {
        // The game goes before the table is reset, so no screen is left running over an emptied
        // table.
        game.reset();
        ProcessModeTable::Reset();
    }
    template <class T>
    T* Mode() {
        // Gives null when another mode is running, so a null check also tests which mode it is.
        // The pointer is stale after a switch and has to be fetched again.
        return dynamic_cast<T*>(screen->gameProcess);
    }
    std::unique_ptr<GameHarness> game;
    ScreenMain* screen = nullptr;
};

TEST_F(ModeSwitch, SeveralRequestsInOneFrameMakeOneSwitchToTheLast) {
    ASSERT_NE(Mode<IdleMode>(), nullptr);
    screen->PlayAction(PLAY_VS_INFINITE);
    screen->SwitchGame(PROCESS_AUTO);
    screen->PlayAction(PLAY_VS99);
    EXPECT_TRUE(g_log.empty()) << "nothing is built inside the callers";
    game->RunFrames(1);
    // The three requests were for WAVES, AUTO and EXTREME; the first two leave no entry at all,
    // not even a mode built and thrown away.
    EXPECT_EQ(g_log, (std::vector<std::string>{"delete AUTO", "new EXTREME", "init EXTREME"}));
    EXPECT_EQ(screen->processMode, PROCESS_EXTREME);
    ASSERT_NE(Mode<ExtremeMode>(), nullptr);
    EXPECT_EQ(Mode<ExtremeMode>()->updates, 1) << "the new mode runs in the frame of the switch";
}

TEST_F(ModeSwitch, RestartRebuildsTheSameModeOldBeforeNew) {
    screen->PlayAction(PLAY_VS_INFINITE);
    game->RunFrames(1);
    g_log.clear();
    screen->RestartAction();
    game->RunFrames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"delete WAVES", "new WAVES", "init WAVES"}));
}

TEST_F(ModeSwitch, AModeAskingForASwitchIsNotDeletedInsideItsOwnUpdate) {
    Mode<IdleMode>()->switchOnUpdate = PROCESS_WAVES;
    // The request comes during this frame's update, after the point where switches are carried
    // out, so the swap waits for the next frame.
    game->RunFrames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"asked in AUTO"}));
    game->RunFrames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"asked in AUTO", "delete AUTO", "new WAVES", "init WAVES"}));
}

// A card or request for a mode without a class: the card does nothing; a request runs the
// idle fight in its place.
TEST_F(ModeSwitch, AModeThatIsNotBuiltRunsTheIdleFightAndACardForItDoesNothing) {
    screen->PlayAction(PLAY_COOP);
    EXPECT_FALSE(screen->switchPending);
    game->RunFrames(1);
    EXPECT_TRUE(g_log.empty());
    screen->SwitchGame(PROCESS_MULTIPLAYER);
    game->RunFrames(1);
    // The idle fight was already running, yet it is deleted and built anew, and processMode then
    // reads AUTO rather than the mode asked for.
    EXPECT_EQ(g_log, (std::vector<std::string>{"delete AUTO", "new AUTO", "init AUTO"}));
    EXPECT_EQ(screen->processMode, PROCESS_AUTO);
}

// While paused the mode's update goes on; the fighters, the world's timers and the play
// time stand still, the pause-proof timers do not.
TEST_F(ModeSwitch, WhilePausedOnlyTheModeAndThePauseProofTimersRun) {
    screen->PlayAction(PLAY_VS_INFINITE);
    game->RunFrames(30);
    WavesMode* mode = Mode<WavesMode>();
    ASSERT_NE(mode, nullptr);
    const float played = screen->playTime;
    // Thirty frames at one tick each, with some slack left for the frame of the switch.
    EXPECT_GT(played, 25);
    screen->PauseAction();
    ASSERT_TRUE(GAME_CONTEXT->paused);
    const b2Vec2 before = screen->player->GetBone()->GetPosition();
    const int updates = mode->updates;
    game->RunFrames(60);
    EXPECT_EQ(mode->updates, updates + 60);
    const b2Vec2 after = screen->player->GetBone()->GetPosition();
    // Exact float equality is meant: a single physics step during the pause could move the bone.
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
    EXPECT_EQ(screen->playTime, played);
    const int coins = screen->setting->coins;
    AdvertBridge adverts;
    screen->RequestFreeCoin();
    AdvertBridge::Reward();
    game->RunFrames(2);
    EXPECT_EQ(screen->setting->coins, coins + 200) << "the reward is paid while paused";
    // Exactly 0 although two frames have run, since play time does not grow while paused.
    EXPECT_EQ(screen->playTime, 0) << "and play time starts again";
    screen->ResumeAction();
    game->RunFrames(10);
    EXPECT_FALSE(GAME_CONTEXT->paused);
    EXPECT_GT(screen->playTime, 9);
}

TEST_F(ModeSwitch, AModeThatDoesNotCountTimeNeverBringsARelaxBreakCloser) {
    screen->PlayAction(PLAY_VS_INFINITE);
    // One counted frame first, so that playTime is above zero and standing still differs from
    // never having started.
    game->RunFrames(1);
    Mode<WavesMode>()->timeTick = 0;
    const float played = screen->playTime;
    EXPECT_GT(played, 0);
    game->RunFrames(120);
    EXPECT_EQ(screen->playTime, played);
}

// The arena is emptied at a switch: the other fighters vanish 12 ticks apart, the first
// at once, and each vanishing reaches the new mode.
TEST_F(ModeSwitch, TheLastModesFightersVanishTwelveTicksApart) {
    screen->ChangeGameSpeed(1);
    std::vector<Ragdoll*> bots;
    for (int i = 0; i < 3; ++i) {
        // The bots stand at x = -10, 0 and 10, and the order of adding them is the order expected
        // at the end.
        Ragdoll* bot = RD_FACTORY->CreateEnemy(RAGDOLL_BOT, b2Vec2(10.0f * i - 10, 0), false);
        screen->ragdollWorld->AddRagdoll(bot);
        bots.push_back(bot);
    }
    screen->PlayAction(PLAY_VS_INFINITE);
    game->RunFrames(1);  // the switch, then the world's pass
    WavesMode* mode = Mode<WavesMode>();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->goodbyes.size(), 1u) << "the first at once";
    std::vector<int> vanished;
    // The second and third are due near frames 12 and 24, so 60 only bounds the loop if one never
    // vanishes.
    for (int frame = 1; frame <= 60 && mode->goodbyes.size() < 3; ++frame) {
        const size_t before = mode->goodbyes.size();
        game->RunFrames(1);
        // Adds one entry per frame however many vanish in it, so two going together would leave
        // vanished short and fail the size check, which also guards the indexing below.
        if (mode->goodbyes.size() > before) vanished.push_back(frame);
    }
    ASSERT_EQ(vanished.size(), 2u);
    EXPECT_NEAR(vanished[0], 12, 1);
    EXPECT_NEAR(vanished[1] - vanished[0], 12, 1);
    ASSERT_EQ(mode->goodbyes, bots) << "in the order they came";
    EXPECT_EQ(screen->ragdollWorld->GetAllRagdolls(), std::vector<Ragdoll*>{screen->player});
}

}  // namespace
