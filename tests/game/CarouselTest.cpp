// The start menu's carousels driven through the real touch road: a tap against a drag at
// the 3-unit line, touches off the card row, the snap in plain ticks, and saved choices
// that name no card.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/GameMapItem.h"
#include "game/menus/GameMenu.h"
#include "game/menus/GameModeItem.h"
#include "game/menus/GameModeMenu.h"
#include "shell/GameCamera.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameSprite.h"
#include "shell/Setting.h"
#include "tests/game/MenuActionLog.h"
#include "tests/support/game/WidgetStage.h"

namespace {

// Stands in for the menu's owner: it notes every mode the carousel asks about and answers with a
// flag the test can flip, so one class serves both the accepted and the refused choice.
class ModeChoices : public GameModeMenuDelegate {
public:
    bool DidSelectMode(GamePlayMode mode) override {
        asked.push_back(mode);
        return accept;
    }
    std::vector<int> asked;
    bool accept = true;
};

// The mode carousel alone, without the start menu around it. The menu keeps a pointer to choices
// and lives in the game, so it is declared after both and destroyed before them.
class ModeCarousel : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.Ready());
        menu = std::make_unique<GameModeMenu>(&choices);
        // With false the first card stands at the centre at once, so the tests can count card
        // places from x = 0 without waiting for a snap.
        menu->SetSelectedMode(PLAY_TRAIN, false);
        // The menu must update between the reset and the restore: it then works in the plain view,
        // and the game gets its own camera back.
        game.screen->update = [this] {
            GAME_CONTEXT->camera->BackupCamera();
            GAME_CONTEXT->camera->ResetCamera();
            menu->Update();
            GAME_CONTEXT->camera->RestoreCamera();
        };
        game.screen->draw = [this](GameGraphic* g) { menu->Draw(g); };
    }
    // The callbacks capture this and use the menu, so they are cleared before the members go. The
    // world speed is a global that one test sets to 0; resetting it here covers a failed test too.
    void TearDown() override {
        game.screen->update = nullptr;
        game.screen->draw = nullptr;
        WORLD_SPEED_RATIO = 1;
    }
    // Down at a card's place on the row, moved by dx, lifted there.
    void Drag(float x, float dx) {
        // Down, move and lift each get a frame of their own, so the menu sees three separate touch
        // states. A dx of 0 makes a plain tap.
        const b2Vec2 from(x, GameModeMenu::LAYOUT.rowY);
        game.Down(from);
        game.Frames();
        game.Move(from + b2Vec2(dx, 0));
        game.Frames();
        game.Up(from + b2Vec2(dx, 0));
        game.Frames();
    }
    // Frames to wait after a choice, enough for the row to come to rest before its position is
    // checked.
    static constexpr int SNAP = 32;
    WidgetGame game;
    ModeChoices choices;
    std::unique_ptr<GameModeMenu> menu;
};

// The order counts as well as the set: the other tests use these places as the index for CardX,
// such as 1 for PLAY_VS_INFINITE and 3 for PLAY_COOP.
TEST_F(ModeCarousel, OffersSixCardsWithoutTheDemo) {
    std::vector<int> types;
    for (GameModeItem* item : menu->items) types.push_back(item->type);
    EXPECT_EQ(types,
              (std::vector<int>{PLAY_TRAIN, PLAY_VS_INFINITE, PLAY_VS99, PLAY_COOP, PLAY_GUNFIRE, PLAY_PROTECTOR}));
}

TEST_F(ModeCarousel, AMoveOfThreeUnitsIsATapAndAnyMoreADrag) {
    Drag(10, 3.0f);  // on the second card: a tap chooses it
    EXPECT_EQ(choices.asked, std::vector<int>{PLAY_VS_INFINITE});
    game.Frames(SNAP);
    EXPECT_EQ(menu->GetSelectedGame(), PLAY_VS_INFINITE);
    EXPECT_NEAR(menu->CardX(1), 0, 1e-3);  // snapped to the centre

    Drag(10, 3.01f);  // on the third card, dragged right: the second stays nearest the centre
    // Still the one question from the tap: settling on the card that is already chosen does not
    // ask the delegate again.
    EXPECT_EQ(choices.asked.size(), 1u);
    game.Frames(SNAP);
    EXPECT_EQ(menu->GetSelectedGame(), PLAY_VS_INFINITE);
    EXPECT_NEAR(menu->CardX(1), 0, 1e-3);  // and snaps back

    // With cards about 10 apart and the second at 0, moving by -16 puts the second at -16, the
    // third at -6 and the fourth at 4. The fourth is nearest, so PLAY_COOP is chosen.
    Drag(0, -16);  // a long drag to the left: the card nearest the centre is chosen
    EXPECT_EQ(choices.asked.back(), PLAY_COOP);
    game.Frames(SNAP);
    EXPECT_EQ(menu->GetSelectedGame(), PLAY_COOP);
    EXPECT_NEAR(menu->CardX(3), 0, 1e-3);
}

TEST_F(ModeCarousel, ATouchAboveOrBelowTheRowIsLeftToOthers) {
    const float half = menu->items[0]->sprite->height / 2;
    // Half a unit beyond the card's top and bottom edge. The x of 10 lies over the second card, so
    // only the height can rule the touch out.
    for (float dy : {half + 0.5f, -half - 0.5f}) {
        const b2Vec2 at(10, GameModeMenu::LAYOUT.rowY + dy);
        game.Down(at);
        game.Frames();
        // Checked while the finger is still down, since after the lift an inactive touch would
        // prove nothing.
        EXPECT_FALSE(menu->touchActive);
        game.Up(at);
        game.Frames();
    }
    EXPECT_TRUE(choices.asked.empty());
}

TEST_F(ModeCarousel, TheSnapRunsInPlainTicksEvenWithTheWorldStopped) {
    WORLD_SPEED_RATIO = 0;
    Drag(20, 0);  // the third card
    game.Frames(SNAP);
    EXPECT_EQ(menu->GetSelectedGame(), PLAY_VS99);
    EXPECT_NEAR(menu->CardX(2), 0, 1e-3);
}

// The delegate answers false to a tap on the second card, so the selection stays and the first
// card is at the centre once the row rests.
TEST_F(ModeCarousel, ARefusedCardIsNotChosen) {
    choices.accept = false;
    Drag(10, 0);
    game.Frames(SNAP);
    EXPECT_EQ(menu->GetSelectedGame(), PLAY_TRAIN);
    EXPECT_NEAR(menu->CardX(0), 0, 1e-3);
}

TEST(ModeCarouselChoice, ASavedModeWithoutACardChoosesTheFirstCard) {
    WidgetGame game;
    ASSERT_TRUE(game.Ready());
    for (int saved : {static_cast<int>(PLAY_DEMO), 9, -1}) {
        // A new menu for each value, because the fallback to the first card applies only while no
        // card is chosen, and the first call already chooses one.
        GameModeMenu menu(nullptr);
        menu.SetSelectedMode(saved, false);
        EXPECT_EQ(menu.GetSelectedGame(), PLAY_TRAIN) << saved;
        EXPECT_NEAR(menu.CardX(0), 0, 1e-4) << saved;
        menu.SetSelectedMode(PLAY_GUNFIRE, false);
        menu.SetSelectedMode(saved, false);  // once a card is chosen, nothing changes
        EXPECT_EQ(menu.GetSelectedGame(), PLAY_GUNFIRE) << saved;
    }
}

// ---- the start menu around both carousels ---------------------------------------------

class StartMenu : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.Ready());
        // The choices go into the record before the menu is built, because its constructor reads
        // them.
        Record()->currentMap = MAP_ROOM_SHIP;
        Record()->selectedMode = PLAY_VS_INFINITE;
        menu = std::make_unique<GameMenu>(&log);
        game.screen->update = [this] { menu->Update(); };
        game.screen->draw = [this](GameGraphic* g) { menu->Draw(g); };
    }
    void TearDown() override {
        game.screen->update = nullptr;
        game.screen->draw = nullptr;
    }
    // The record in memory that the running game uses, unlike the separate Setting a test loads to
    // see what was really stored.
    Setting* Record() { return static_cast<Setting*>(GAME_CONTEXT->setting); }
    // The map card right of the chosen one, and the mode card right of the chosen one.
    b2Vec2 NextMap() const { return b2Vec2(GameMapMenu::LAYOUT.spacing, GameMapMenu::LAYOUT.rowY); }
    // Holds only while the row is at rest with the chosen card at x = 0.
    b2Vec2 NextMode() const { return b2Vec2(GameModeMenu::LAYOUT.spacing, GameModeMenu::LAYOUT.rowY); }
    static constexpr int SNAP = 32;
    WidgetGame game;
    MenuActionLog log;
    std::unique_ptr<GameMenu> menu;
};

TEST_F(StartMenu, StartsOnTheSavedChoicesAndOffersTwelveMaps) {
    std::vector<int> maps;
    for (GameMapItem* item : menu->mapMenu->items) maps.push_back(item->type);
    EXPECT_EQ(maps, (std::vector<int>{MAP_FLAT_SHIP, MAP_GROUND_SHIP, MAP_ROOM_SHIP, MAP_INFINITE_SHIP, MAP_CITY,
                                      MAP_GRASS, MAP_CAVE, MAP_FOREST, MAP_DESERT, MAP_PIRATE, MAP_GHOST, MAP_GATE}));
    EXPECT_EQ(menu->mapMenu->GetSelectedMap(), MAP_ROOM_SHIP);
    // MAP_ROOM_SHIP is third in the list, hence index 2; its right neighbour is MAP_INFINITE_SHIP,
    // which the next test taps.
    EXPECT_NEAR(menu->mapMenu->CardX(2), 0, 1e-4);
    EXPECT_EQ(menu->modeMenu->GetSelectedGame(), PLAY_VS_INFINITE);
}

TEST_F(StartMenu, AMapCardChangesTheMapAtOnceAndPlaySavesBothChoices) {
    game.Tap(NextMap());
    EXPECT_EQ(log.heard, std::vector<std::string>{"map " + std::to_string(MAP_INFINITE_SHIP)});
    game.Tap(NextMode());  // waves -> extreme: nothing is saved yet
    game.Frames(SNAP);
    Setting saved;
    // Load fails as long as nothing has been stored, which shows that neither tap wrote the
    // choices.
    EXPECT_FALSE(saved.Load());
    game.Tap(menu->playButton->GetPosition());
    EXPECT_EQ(log.heard.back(), "play " + std::to_string(PLAY_VS99));
    ASSERT_TRUE(saved.Load());
    EXPECT_EQ(saved.currentMap, MAP_INFINITE_SHIP);
    EXPECT_EQ(saved.selectedMode, PLAY_VS99);
}

TEST_F(StartMenu, TheMapCardsShowTheBestResultOfTheChosenMode) {
    struct Case {
        GamePlayMode mode;
        bool stars, kills, time;
    };
    const Case cases[] = {{PLAY_VS99, true, false, false},
                          {PLAY_GUNFIRE, false, true, false},
                          {PLAY_PROTECTOR, false, false, true},
                          {PLAY_TRAIN, false, false, false},
                          {PLAY_COOP, false, false, false}};
    // The cases share one menu, so a flag left on from the mode before would fail: after
    // PLAY_PROTECTOR, PLAY_TRAIN has to turn the time off again.
    for (const Case& c : cases) {
        menu->DidSelectMode(c.mode);
        for (GameMapItem* item : menu->mapMenu->items) {
            EXPECT_EQ(item->showStars, c.stars) << c.mode;
            EXPECT_EQ(item->showKills, c.kills) << c.mode;
            EXPECT_EQ(item->showTime, c.time) << c.mode;
        }
    }
}

TEST_F(StartMenu, WhileItSlidesOrFadesNothingTakesATouch) {
    // Without animation the menu is a full world width away at once and counts as invisible; the
    // animated slide back is what the next two taps fall into.
    menu->Slide(b2Vec2(WORLD_WIDTH, 0), false);
    EXPECT_FALSE(menu->visible);
    menu->Slide(b2Vec2(0, 0), true);
    game.Tap(menu->playButton->GetPosition());
    game.Tap(NextMap());
    menu->Hide(true);
    game.Tap(menu->settingButton->GetPosition());
    // Covers all three taps, two during the slide and one during the fade.
    EXPECT_TRUE(log.heard.empty());
    game.Frames(SNAP);
    EXPECT_FALSE(menu->visible);
    menu->Show(false);
    game.Tap(menu->settingButton->GetPosition());
    game.Tap(menu->avatarButton->GetPosition());
    EXPECT_EQ(log.heard, (std::vector<std::string>{"settings", "info"}));
    EXPECT_EQ(log.lastOpener, menu.get());
}

// Builds its own menu instead of using the fixture, whose menu has already read valid choices. Map
// 40 and PLAY_DEMO have no card, so each carousel falls back to its first.
TEST(StartMenuChoice, ASavedMapWithoutACardChoosesTheFirstCard) {
    WidgetGame game;
    ASSERT_TRUE(game.Ready());
    static_cast<Setting*>(GAME_CONTEXT->setting)->currentMap = 40;
    static_cast<Setting*>(GAME_CONTEXT->setting)->selectedMode = PLAY_DEMO;
    GameMenu menu(nullptr);
    EXPECT_EQ(menu.mapMenu->GetSelectedMap(), MAP_FLAT_SHIP);
    EXPECT_EQ(menu.modeMenu->GetSelectedGame(), PLAY_TRAIN);
}

}  // namespace
