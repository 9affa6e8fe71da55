// The revenge offer tapped through the real touch road: its two buttons after the fade-in,
// and the row of life icons centred under the revenge button.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/menus/RevengeMenu.h"
#include "shell/GameSprite.h"
#include "tests/game/MenuActionLog.h"
#include "tests/support/game/WidgetStage.h"

namespace {

using Heard = std::vector<std::string>;

// Hooks the menu into the stage screen's update and draw, so each test drives fades, drawing and
// taps just by running frames.
class Revenge : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.Ready());
        menu = std::make_unique<RevengeMenu>(&log);
        game.screen->update = [this] { menu->Update(); };
        game.screen->draw = [this](GameGraphic* g) { menu->Draw(g); };
    }
    void TearDown() override {
        // Both hooks capture this fixture and call through menu, which is destroyed before game,
        // so they are cleared while it still exists.
        game.screen->update = nullptr;
        game.screen->draw = nullptr;
    }
    static constexpr int FADE = 32;
    WidgetGame game;
    MenuActionLog log;
    // Declared last and so destroyed first, before the log it was given a pointer to.
    std::unique_ptr<RevengeMenu> menu;
};

TEST_F(Revenge, ThreeLivesAreThreeIconsCentredUnderTheRevengeButton) {
    menu->Show(3);
    game.Frames(FADE);
    const auto icons = game.DrawsOf(game.Image("game_images/menu/life"));
    ASSERT_EQ(icons.size(), 3u);
    const b2Vec2 button = menu->revengeButton->GetPosition();
    // The button's position is its centre and y grows upwards, so half the height down is its
    // lower edge.
    const float below = button.y - menu->revengeButton->GetHeight() / 2;
    float sum = 0;
    for (int i = 0; i < 3; ++i) {
        const b2Vec2 c = menu->LifeIconCentre(i);
        sum += c.x;
        EXPECT_NEAR(c.y + menu->lifeIcon->height / 2, below - 1, 1e-4);  // 1 unit under the button
        if (i > 0) {
            EXPECT_NEAR(c.x - menu->LifeIconCentre(i - 1).x, 4, 1e-4);  // 1 unit between icons 3 wide
        }
    }
    // Equal gaps alone would also pass for a shifted row; the mean of the three centres pins it to
    // the button's middle.
    EXPECT_NEAR(sum / 3, button.x, 1e-4);
}

TEST_F(Revenge, ItsButtonsWorkOnlyOnceItHasFadedIn) {
    menu->Show(1);
    // No frame has run since Show, so this tap must leave the log empty.
    game.Tap(menu->revengeButton->GetPosition());
    EXPECT_EQ(log.heard, Heard{});
    game.Frames(FADE);
    game.Tap(menu->revengeButton->GetPosition());
    game.Tap(menu->giveUpButton->GetPosition());
    EXPECT_EQ(log.heard, (Heard{"revenge", "give up"}));
    menu->Hide();
    game.Frames(FADE);
    EXPECT_FALSE(menu->IsShown());
    game.Tap(menu->giveUpButton->GetPosition());
    // Still the two entries from before Hide: the tap on the hidden menu added none.
    EXPECT_EQ(log.heard.size(), 2u);
}

}  // namespace
