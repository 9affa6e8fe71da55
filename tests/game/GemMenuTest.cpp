// The gem menu as a player meets it: the offered cards laid out, paid, free and video gems
// chosen with real taps, a tap beside the cards, and the coin bar's button inside it.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/CoinBag.h"
#include "game/CoinBarDelegate.h"
#include "game/gems/GemItem.h"
#include "game/gems/GemMenu.h"
#include "shell/GameButton.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameSprite.h"
#include "shell/Setting.h"
#include "tests/game/MenuActionLog.h"
#include "tests/support/game/FightGame.h"

namespace {

class FreeCoins : public CoinBarDelegate {
public:
    void RequestFreeCoin() override { ++asked; }
    int asked = 0;
};

Setting Saved() {
    Setting s;
    s.Load();
    return s;
}

class Gems : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.Ready());
        COIN_BAG = new CoinBag(&freeCoins);
        menu = std::make_unique<GemMenu>(&log);
        game.update = [this] { menu->Update(); };
        game.draw = [this](GameGraphic* g) { menu->Draw(g); };
        game.Record()->coins = 100;
        game.Record()->Save();
    }
    void TearDown() override {
        game.update = nullptr;
        game.draw = nullptr;
        menu.reset();
        delete COIN_BAG;
        COIN_BAG = nullptr;
    }
    // Offers the gems and opens the menu; frames until its fade-in is over.
    void Open(const std::vector<GemInfo>& gems) {
        menu->SetGems(gems);
        menu->Show();
        game.Frames(35);
        ASSERT_EQ(menu->showTag, 0);
    }
    void TapCard(size_t i) { game.Tap(menu->shownGems.at(i)->GetPosition()); }

    FightGame game;
    MenuActionLog log;
    FreeCoins freeCoins;
    std::unique_ptr<GemMenu> menu;
};

TEST_F(Gems, TheOffersLieOnADiagonalCentredOnTheScreen) {
    menu->SetGems({GemInfo(GEM_SPEED, 10)});
    ASSERT_EQ(menu->shownGems.size(), 1u);
    EXPECT_EQ(menu->shownGems[0]->GetPosition(), b2Vec2(0, 0));
    EXPECT_FLOAT_EQ(menu->shownGems[0]->icon->width, 10.5f);

    menu->SetGems({GemInfo(GEM_MORE_KISPOT, 5), GemInfo(static_cast<GemType>(12), 5), GemInfo(GEM_SKIP, -1)});
    ASSERT_EQ(menu->shownGems.size(), 2u);  // a kind without a card is left out
    EXPECT_EQ(menu->shownGems[0]->type, GEM_MORE_KISPOT);
    EXPECT_EQ(menu->shownGems[0]->GetPosition(), b2Vec2(-8.25f, 2.5f));
    EXPECT_EQ(menu->shownGems[1]->GetPosition(), b2Vec2(8.25f, -2.5f));
    EXPECT_EQ(menu->shownGems[1]->price, -1);
    EXPECT_EQ(menu->allGems.size(), 8u);
}

TEST_F(Gems, APaidGemIsPaidSavedAndUsedAtOnce) {
    Open({GemInfo(GEM_LEVELUP, 30), GemInfo(GEM_SNIPER, 0)});
    TapCard(0);
    EXPECT_EQ(log.heard, std::vector<std::string>{"gem 1 now"});
    EXPECT_EQ(game.Record()->coins, 70);
    EXPECT_EQ(Saved().coins, 70);
    game.Record()->coins = 64;  // not saved yet
    TapCard(1);                 // free: used at once, and still saved
    EXPECT_EQ(log.heard.back(), "gem 2 now");
    EXPECT_EQ(Saved().coins, 64);
}

TEST_F(Gems, NotEnoughCoinsLeavesTheMenuOpenWithNothingUsedOrSaved) {
    Open({GemInfo(GEM_MORE_BARRIER, 150)});
    TapCard(0);
    EXPECT_TRUE(log.heard.empty());
    EXPECT_EQ(game.Record()->coins, 100);
    EXPECT_TRUE(menu->visible);
    game.Record()->coins = 99;  // would show in the file had anything been saved
    game.Frames();
    EXPECT_EQ(Saved().coins, 100);
}

TEST_F(Gems, AVideoGemShowsTheVideoCardAndPaysNothing) {
    Open({GemInfo(GEM_SPEED, -1)});
    EXPECT_EQ(game.DrawsOf(game.Image("game_images/menu/gem/frame_vid")).size(), 1u);
    EXPECT_NE(game.FindText("看广告"), nullptr);
    TapCard(0);
    EXPECT_EQ(log.heard, std::vector<std::string>{"gem 3 after a video"});
    EXPECT_EQ(game.Record()->coins, 100);
    EXPECT_TRUE(menu->visible);  // open while the video is asked for
}

TEST_F(Gems, ATapBesideTheCardsClosesTheMenuTheFreeCoinButtonDoesNot) {
    Open({GemInfo(GEM_LEVELUP, 30), GemInfo(GEM_SKIP, 30)});
    game.Tap(COIN_BAG->freeCoinButton->GetPosition());
    EXPECT_EQ(freeCoins.asked, 1);
    EXPECT_TRUE(log.heard.empty());
    game.Tap(b2Vec2(-8.25f, -12));  // below the first card
    EXPECT_EQ(log.heard, std::vector<std::string>{"resume gems"});
}

TEST_F(Gems, NoTouchIsTakenWhileTheMenuFadesOrSlides) {
    menu->SetGems({GemInfo(GEM_LEVELUP, 30)});
    menu->Show();
    TapCard(0);
    game.Tap(b2Vec2(20, -20));
    EXPECT_TRUE(log.heard.empty());
    game.Frames(30);
    menu->Slide(b2Vec2(0, WORLD_HEIGHT), true);
    game.Frames(3);
    EXPECT_TRUE(menu->visible);
    game.Frames(30);
    EXPECT_FALSE(menu->visible);  // slid away: hidden
    EXPECT_TRUE(game.DrawsOf(game.Image("game_images/menu/gem/frame")).empty());
    menu->Slide(b2Vec2(0, 0), false);
    EXPECT_TRUE(menu->visible);
    menu->Hide();
    game.Frames(35);
    EXPECT_FALSE(menu->visible);
    EXPECT_TRUE(log.heard.empty());
}

}  // namespace
