// The start menu's carousels driven through the real touch road: a tap against a drag at
// the 3-unit line, touches off the card row, the snap in plain ticks, and saved choices
// that name no card.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "game/GameModeItem.h"
#include "game/GameModeMenu.h"
#include "shell/GameCamera.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameSprite.h"
#include "tests/support/game/WidgetStage.h"

namespace {

class ModeChoices : public GameModeMenuDelegate {
public:
    bool DidSelectMode(GamePlayMode mode) override {
        asked.push_back(mode);
        return accept;
    }
    std::vector<int> asked;
    bool accept = true;
};

class ModeCarousel : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.Ready());
        menu = std::make_unique<GameModeMenu>(&choices);
        menu->SetSelectedMode(PLAY_TRAIN, false);
        game.screen->update = [this] {
            GAME_CONTEXT->camera->BackupCamera();
            GAME_CONTEXT->camera->ResetCamera();
            menu->Update();
            GAME_CONTEXT->camera->RestoreCamera();
        };
        game.screen->draw = [this](GameGraphic* g) { menu->Draw(g); };
    }
    void TearDown() override {
        game.screen->update = nullptr;
        game.screen->draw = nullptr;
        WORLD_SPEED_RATIO = 1;
    }
    // Down at a card's place on the row, moved by dx, lifted there.
    void Drag(float x, float dx) {
        const b2Vec2 from(x, GameModeMenu::LAYOUT.rowY);
        game.Down(from);
        game.Frames();
        game.Move(from + b2Vec2(dx, 0));
        game.Frames();
        game.Up(from + b2Vec2(dx, 0));
        game.Frames();
    }
    static constexpr int SNAP = 32;
    WidgetGame game;
    ModeChoices choices;
    std::unique_ptr<GameModeMenu> menu;
};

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
    EXPECT_EQ(choices.asked.size(), 1u);
    game.Frames(SNAP);
    EXPECT_EQ(menu->GetSelectedGame(), PLAY_VS_INFINITE);
    EXPECT_NEAR(menu->CardX(1), 0, 1e-3);  // and snaps back

    Drag(0, -16);  // a long drag to the left: the card nearest the centre is chosen
    EXPECT_EQ(choices.asked.back(), PLAY_COOP);
    game.Frames(SNAP);
    EXPECT_EQ(menu->GetSelectedGame(), PLAY_COOP);
    EXPECT_NEAR(menu->CardX(3), 0, 1e-3);
}

TEST_F(ModeCarousel, ATouchAboveOrBelowTheRowIsLeftToOthers) {
    const float half = menu->items[0]->sprite->height / 2;
    for (float dy : {half + 0.5f, -half - 0.5f}) {
        const b2Vec2 at(10, GameModeMenu::LAYOUT.rowY + dy);
        game.Down(at);
        game.Frames();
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
        GameModeMenu menu(nullptr);
        menu.SetSelectedMode(saved, false);
        EXPECT_EQ(menu.GetSelectedGame(), PLAY_TRAIN) << saved;
        EXPECT_NEAR(menu.CardX(0), 0, 1e-4) << saved;
        menu.SetSelectedMode(PLAY_GUNFIRE, false);
        menu.SetSelectedMode(saved, false);  // once a card is chosen, nothing changes
        EXPECT_EQ(menu.GetSelectedGame(), PLAY_GUNFIRE) << saved;
    }
}

}  // namespace
