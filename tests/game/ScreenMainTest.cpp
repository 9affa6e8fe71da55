// The main screen as the game starts it: the record, the battle world, the door, the
// timers, the character page and going to the background.
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "game/DoorEffect.h"
#include "game/GameProcess.h"
#include "game/ProcessModeTable.h"
#include "game/ScreenMain.h"
#include "game/TheColorPallet.h"
#include "items/RagdollFactory.h"
#include "items/worldplugins/RDWPBleedingEffect.h"
#include "items/worldplugins/RDWPDeadEffect.h"
#include "items/worldplugins/RDWPDizzyEffect.h"
#include "items/worldplugins/RDWPFrozenEffect.h"
#include "items/worldplugins/RDWPScoreEffect.h"
#include "items/worldplugins/RDWPSmackEffect.h"
#include "items/worldplugins/RDWPSmokeEffect.h"
#include "items/worldplugins/RDWPSoundText.h"
#include "items/worldplugins/RDWPZapEffect.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDSkin.h"
#include "physics/ragdoll/Ragdoll.h"
#include "physics/ragdoll/RagdollWorld.h"
#include "platform/FileUtils.h"
#include "shell/AppDelegate.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameNotification.h"
#include "shell/GameSprite.h"
#include "shell/Setting.h"
#include "tests/support/game/GameHarness.h"

namespace {

bool HasRecord(const std::string& home) { return platform::FileUtils::FileExists(home + "/setting.dat"); }

// A fresh record as the game read it back from its file.
Setting SavedRecord(const std::string& home) {
    // Reading into a new Setting means the values compared come from the file, not from the record
    // the running game holds in memory.
    Setting s;
    s.Load(home + "/setting.dat");
    return s;
}

TEST(MainScreen, AFreshHomeGetsTheFirstRunDefaultsAndSavesNothing) {
    const std::string home = GameHarness::FreshHome("main-fresh");
    GameHarness game(home);
    ScreenMain* screen = game.RunToMainScreen();
    ASSERT_NE(screen, nullptr);
    const Setting& s = *screen->setting;
    EXPECT_FLOAT_EQ(s.gameSpeed, 1.125f);
    EXPECT_FLOAT_EQ(s.zoom, 1.1f);
    EXPECT_EQ(s.coins, 500);
    EXPECT_EQ(s.level, 0);
    // Even at level 0 the first threshold is the score for level 2.
    EXPECT_EQ(s.nextLevelScore, RagdollFactory::GetLevelScore(2));
    EXPECT_EQ(s.customBots, std::vector<CustomBot>{CustomBot(0, 0, true)});
    EXPECT_EQ(s.bodyColor, 8);
    EXPECT_EQ(s.faceColor, 8);
    EXPECT_EQ(s.eyeColor, 24);
    EXPECT_FLOAT_EQ(WORLD_SPEED_RATIO, 1.125f);
    // the player wears the saved colours of the palette
    const GameColor body = COLOR_PALETTE->GetColor(8);
    EXPECT_EQ(screen->player->GetSkin()->bodyColor.r, body.r);
    // the tutorial has no class yet: the idle fight runs, and the record is not touched
    game.RunFrames(120);
    // The expected mode follows the table, so the check holds whether or not a training class is
    // registered.
    EXPECT_EQ(screen->processMode, ProcessModeTable::IsBuilt(PROCESS_TRAINING) ? PROCESS_TRAINING : PROCESS_AUTO);
    // 120 frames of the idle fight have run by now, and still no setting.dat exists in the fresh
    // home.
    EXPECT_FALSE(HasRecord(home));
}

TEST(MainScreen, ThePluginListHoldsTheNineWorldPluginsInTheirOrder) {
    GameHarness game(GameHarness::FreshHome("main-plugins"));
    ScreenMain* screen = game.RunToMainScreen();
    ASSERT_NE(screen, nullptr);
    const std::vector<RDWorldPlugin*>& plugins = screen->ragdollWorld->GetRDWorldPluginList();
    // A lower bound, because further plugins may follow; only the first nine positions are fixed.
    ASSERT_GE(plugins.size(), 9u);
    const std::vector<const std::type_info*> order = {
        &typeid(RDWPDeadEffect),  &typeid(RDWPSmokeEffect), &typeid(RDWPSmackEffect),
        &typeid(RDWPDizzyEffect), &typeid(RDWPSoundText),   &typeid(RDWPBleedingEffect),
        &typeid(RDWPScoreEffect), &typeid(RDWPZapEffect),   &typeid(RDWPFrozenEffect)};
    for (size_t i = 0; i < order.size(); ++i) {
        // typeid on a reference to a polymorphic object gives the type it was created as, which is
        // what each position is compared by.
        const RDWorldPlugin& plugin = *plugins[i];
        EXPECT_EQ(typeid(plugin), *order[i]) << "position " << i << " holds " << typeid(plugin).name();
    }
    // Position 4 must be the very object the screen and the factory share, not just another plugin
    // of the same type.
    EXPECT_EQ(plugins[4], static_cast<RDWorldPlugin*>(screen->soundText));
    EXPECT_EQ(RD_FACTORY->GetSoundText(), screen->soundText);
}

// Speed and zoom are kept as text because they go into the settings file as written, which allows
// values no float can hold.
struct ClampCase {
    const char* name;
    const char* speed;
    const char* zoom;
    float wantSpeed, wantZoom;
};

class RecordedSpeedAndZoom : public ::testing::TestWithParam<ClampCase> {};

// Speed and zoom from the file are held to the settings panel's ranges before use.
TEST_P(RecordedSpeedAndZoom, AreClampedToTheSlidersRanges) {
    const ClampCase& c = GetParam();
    // Entries 5 and 6 of the record carry the speed and the zoom under test.
    GameHarness game(
        GameHarness::FreshHome("main-clamp", GameHarness::SettingText({{5, c.speed}, {6, c.zoom}, {13, "2"}})));
    ScreenMain* screen = game.RunToMainScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_FLOAT_EQ(screen->setting->gameSpeed, c.wantSpeed);
    EXPECT_FLOAT_EQ(screen->setting->zoom, c.wantZoom);
    // The clamped speed has to reach three places: the record, the screen's own copy and the
    // global world ratio.
    EXPECT_FLOAT_EQ(screen->gameSpeed, c.wantSpeed);
    EXPECT_FLOAT_EQ(WORLD_SPEED_RATIO, c.wantSpeed);
}

// The ranges are 0.75 to 1.5 for speed and 0.8 to 1.4 for zoom: 7 and 9 end at the tops, -3 and -1
// at the bottoms. 1e300 is beyond a float's range and must still end at 1.5. The case names become
// part of the test names, where GoogleTest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(MainScreen, RecordedSpeedAndZoom,
                         ::testing::Values(ClampCase{"in_range", "1.25", "0.95", 1.25f, 0.95f},
                                           ClampCase{"too_fast_too_close", "7", "9", 1.5f, 1.4f},
                                           ClampCase{"negative", "-3", "-1", 0.75f, 0.8f},
                                           ClampCase{"overflowing", "1e300", "0.0001", 1.5f, 0.8f}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(MainScreen, GoingToTheBackgroundSavesTheRecord) {
    const std::string home = GameHarness::FreshHome("main-background", GameHarness::SettingText({{13, "3"}}));
    GameHarness game(home);
    ScreenMain* screen = game.RunToMainScreen();
    ASSERT_NE(screen, nullptr);
    // Changed in memory only, so the file can hold 777 and 12 only if going to the background
    // wrote them.
    screen->setting->coins = 777;
    screen->setting->killCount = 12;
    AppDelegate app;  // the application's hooks, as the platform calls them
    app.ApplicationDidEnterBackground();
    EXPECT_EQ(SavedRecord(home).coins, 777);
    EXPECT_EQ(SavedRecord(home).killCount, 12);
    app.ApplicationWillEnterForeground();
}

TEST(MainScreen, TheDoorFadesOutOverThirtyTicks) {
    GameHarness game(GameHarness::FreshHome("main-door"));
    ScreenMain* screen = game.RunToMainScreen();
    ASSERT_NE(screen, nullptr);
    DoorEffect* door = screen->doorEffect;
    ASSERT_NE(door->door, nullptr);
    ASSERT_NE(door->logo, nullptr);
    EXPECT_NEAR(door->logo->width, DoorEffect::LOGO_WIDTH, 1e-4f);
    EXPECT_TRUE(door->opening);
    float last = door->alpha;
    // The fade may already have begun when the main screen is reached, so alpha is only required
    // to be near full.
    EXPECT_GT(last, 0.9f);
    // Alpha must drop on each of 28 frames; the 3 after the loop make 31, just past the thirty
    // ticks, when the fade must be over and its timer tag back at 0.
    for (int i = 0; i < 28; ++i) {
        game.RunFrames(1);
        EXPECT_LT(door->alpha, last) << "frame " << i;
        last = door->alpha;
    }
    game.RunFrames(3);
    EXPECT_FALSE(door->opening);
    EXPECT_EQ(door->fadeTag, 0);
}

// A mode with a fixed number of lives, for the end of a fight.
class LivesMode : public GameProcess {
public:
    explicit LivesMode(GameProcessDelegate* d) : GameProcess(d) {}
    // Matches the function type the mode table takes, so the screen can create this mode without
    // knowing the class.
    static GameProcess* Create(GameProcessDelegate* d) { return new LivesMode(d); }
    // With no life to offer, GameEnd leads to giving up instead of a revenge.
    int GetLifeCount() override { return 0; }
    // Only counts the call and does not pass it on to the base class, so the test sees exactly
    // when the delay ran out.
    void GameOver() override { ++gameOvers; }
    int gameOvers = 0;
};

// A death with no life left gives up 90 world-clock ticks later; that clock stands still
// while the game is paused.
TEST(MainScreen, ADeathWithoutLivesGivesUpNinetyTicksLater) {
    // The table outlives the harness, so the mode is registered before the game starts, and Reset
    // runs after the inner block has destroyed the game.
    ProcessModeTable::Register(PROCESS_WAVES, &LivesMode::Create);
    {
        // Speed 1 keeps one frame equal to one world-clock tick, which the frame counts below rely
        // on.
        GameHarness game(GameHarness::FreshHome("main-death", GameHarness::SettingText({{5, "1"}, {13, "3"}})));
        ScreenMain* screen = game.RunToMainScreen();
        ASSERT_NE(screen, nullptr);
        screen->PlayAction(PLAY_VS_INFINITE);
        game.RunFrames(1);
        // The cast succeeds only if the screen built its mode through the registered Create.
        auto* mode = dynamic_cast<LivesMode*>(screen->gameProcess);
        ASSERT_NE(mode, nullptr);
        // Setting the health directly reports no hit, so the test calls GameEnd itself.
        screen->player->GetBone()->SetHealth(0);
        screen->GameEnd();
        game.RunFrames(40);
        screen->Pause();
        // Far more than 90 frames, so a delay that went on counting during the pause would fire
        // here.
        game.RunFrames(200);
        EXPECT_EQ(mode->gameOvers, 0);
        screen->Resume();
        // 40 ticks before the pause and 48 after make 88, still short of 90; the next 4 reach 92.
        game.RunFrames(48);
        EXPECT_EQ(mode->gameOvers, 0);
        game.RunFrames(4);
        EXPECT_EQ(mode->gameOvers, 1);
        EXPECT_NE(screen->gameOverTag, 0);
    }
    ProcessModeTable::Reset();
}

// A character page standing in for the real one: it counts what the screen asks of it.
class FakePage : public CharacterPage {
public:
    explicit FakePage(CharacterInfoDelegate* d) : delegate(d) {
        // A colour chosen by the page, so the test can tell the player's looks came from this
        // preview and not from the record.
        preview.bodyColor = GameColor(0.1f, 0.2f, 0.3f, 1);
        last = this;
    }
    static CharacterPage* Create(CharacterInfoDelegate* d) { return new FakePage(d); }
    void Update() override { ++updates; }
    void Draw(GameGraphic*) override { ++draws; }
    bool IsCoverScence() override { return covers; }
    // Keeps each offset in order, so the test can check both where the page was sent and in what
    // sequence.
    void Slide(b2Vec2 offset, bool animated) override { slides.push_back(offset); }
    void SetOpener(void* menu) override { opener = menu; }
    void* GetOpener() override { return opener; }
    // Hands out the page's own member, so a later change to preview is what the screen reads next.
    RDSkin* GetPreviewSkin() override { return &preview; }
    CharacterInfoDelegate* delegate;
    RDSkin preview;
    int updates = 0;
    int draws = 0;
    bool covers = false;
    void* opener = nullptr;
    std::vector<b2Vec2> slides;
    // Refers to the newest page without owning it; the test reads it only while the harness is
    // alive.
    static FakePage* last;
};
FakePage* FakePage::last = nullptr;

TEST(MainScreen, TheCharacterPageComesFromTheRegisteredFactory) {
    // A static setting, so it must be in place before the harness creates the screen, and is put
    // back to nullptr after the harness is gone.
    ScreenMain::SetCharacterPageFactory(&FakePage::Create);
    {
        GameHarness game(GameHarness::FreshHome("main-page", GameHarness::SettingText({{13, "3"}})));
        ScreenMain* screen = game.RunToMainScreen();
        ASSERT_NE(screen, nullptr);
        FakePage* page = FakePage::last;
        ASSERT_EQ(screen->characterInfo, page);
        EXPECT_EQ(screen->player->GetSkin()->bodyColor.b, 0.3f) << "the player wears the preview's looks";
        game.RunFrames(5);
        // Five frames here plus the one already run on the way to the main screen.
        EXPECT_EQ(page->updates, 6);
        EXPECT_EQ(page->draws, 6);
        // The opener is an untyped pointer, so the address of any local serves to check that it is
        // passed through unchanged.
        int menu = 0;
        screen->InfoAction(&menu);
        EXPECT_EQ(page->opener, &menu);
        // Opening first places the page one world width to the left, then slides it to 0; no slide
        // came before these two.
        ASSERT_EQ(page->slides.size(), 2u);
        EXPECT_EQ(page->slides[0].x, -WORLD_WIDTH);
        EXPECT_EQ(page->slides[1].x, 0);
        page->preview.bodyColor = GameColor(0.9f, 0.8f, 0.7f, 1);
        // The page reports through its delegate that editing is done; the screen must then send it
        // back off to the left and dress the player in the changed preview.
        page->delegate->DoneUpdateInfo();
        EXPECT_EQ(page->slides.back().x, -WORLD_WIDTH);
        EXPECT_EQ(screen->player->GetSkin()->bodyColor.r, 0.9f);
    }
    ScreenMain::SetCharacterPageFactory(nullptr);
}

}  // namespace
