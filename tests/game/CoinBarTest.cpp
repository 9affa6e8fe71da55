// The coin bar and its blinking free-coin button, on the whole game with a screen of the
// test's own: payments, the reward's climbing count (also while paused), the button tapped
// through the real touch road, and the pulse of the blink.
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/BlinkEffect.h"
#include "game/CoinBag.h"
#include "game/CoinBarDelegate.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameSprite.h"
#include "shell/Setting.h"
#include "shell/ToastMessage.h"
#include "tests/support/game/WidgetStage.h"

namespace {

class FreeCoinRequests : public CoinBarDelegate {
public:
    void RequestFreeCoin() override { ++count; }
    int count = 0;
};

class CoinBar : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.Ready());
        TOAST_MESSAGE = new ToastMessage();
        bag = std::make_unique<CoinBag>(&requests);
        game.screen->update = [this] {
            if (updating) bag->Update();
            TOAST_MESSAGE->Update();
        };
        game.screen->draw = [this](GameGraphic* g) { bag->Draw(g); };
    }
    void TearDown() override {
        game.screen->update = nullptr;
        game.screen->draw = nullptr;
        bag.reset();
        delete TOAST_MESSAGE;
        TOAST_MESSAGE = nullptr;
        GAME_CONTEXT->paused = false;
    }
    Setting* Record() { return static_cast<Setting*>(GAME_CONTEXT->setting); }
    std::string LastToast() const {
        return TOAST_MESSAGE->items.empty() ? "" : std::string(TOAST_MESSAGE->items.back()->text);
    }

    WidgetGame game;
    FreeCoinRequests requests;
    std::unique_ptr<CoinBag> bag;
    bool updating = true;
};

struct PayCase {
    int held, price;
    bool paid;
    int left;
    bool toast;
};

TEST_F(CoinBar, PaysWhatIsHeldAndRefusesMoreOrANegativePrice) {
    const PayCase cases[] = {
        {120, 120, true, 0, false},    // exactly the coins held
        {119, 120, false, 119, true},  // one coin short
        {0, 0, true, 0, false},        // a free price always goes through
        {50, -30, false, 50, false},   // a negative price would pay the player
    };
    for (const PayCase& c : cases) {
        Record()->coins = c.held;
        EXPECT_EQ(CoinBag::Pay(c.price), c.paid) << c.held << " for " << c.price;
        EXPECT_EQ(Record()->coins, c.left) << c.held << " for " << c.price;
        EXPECT_EQ(LastToast(), c.toast ? "金币不足" : "") << c.held << " for " << c.price;
        for (ToastMessageItem* t : TOAST_MESSAGE->items) delete t;
        TOAST_MESSAGE->items.clear();
    }
}

TEST_F(CoinBar, ARewardIsSavedAtOnceAndTheShownCountClimbsTwoATickAlsoWhilePaused) {
    Record()->coins = 40;
    game.Frames();
    EXPECT_EQ(bag->ShownCoins(), 40);
    GAME_CONTEXT->paused = true;
    bag->TakeRewardCoin();
    EXPECT_EQ(Record()->coins, 240);
    Setting saved;
    ASSERT_TRUE(saved.Load());
    EXPECT_EQ(saved.coins, 240);
    EXPECT_EQ(bag->ShownCoins(), 40);
    // 2 coins a tick; the harness's frame factor dips below 1 once a second
    int frames = 0;
    for (int shown = 40; bag->ShownCoins() < 240 && frames < 200; ++frames) {
        game.Frames();
        EXPECT_LE(bag->ShownCoins() - shown, 2);
        shown = bag->ShownCoins();
        if (frames == 49) {
            EXPECT_NEAR(shown, 140, 2);
        }
    }
    EXPECT_GE(frames, 100);
    EXPECT_LE(frames, 102);
    game.Frames(5);
    EXPECT_EQ(bag->ShownCoins(), 240);  // and no further
}

TEST_F(CoinBar, TheFreeCoinButtonBlinksAndAsksForAVideoOnlyWhileItsPanelUpdatesIt) {
    game.Frames(2);  // the bar's first tick
    EXPECT_TRUE(bag->freeCoinBlink->IsBlinking());
    const b2Vec2 at = bag->freeCoinButton->GetPosition();
    EXPECT_NEAR(at.x, 20, 1e-4);
    EXPECT_NEAR(at.y + bag->freeCoinButton->GetHeight() / 2, WORLD_HEIGHT / 2 - 0.5f, 1e-4);  // under the top edge
    game.Tap(at);
    EXPECT_EQ(requests.count, 1);
    updating = false;  // the panel showing the bar is closed
    game.Tap(at);
    EXPECT_EQ(requests.count, 1);
}

// The pulse: a ghost from the sprite's size to maxScale times it over 30 ticks, every 90.
TEST(BlinkEffect, PulsesEvery90TicksKeepsStillOnRepeatsAndStopsAtItsSize) {
    WidgetGame game;
    ASSERT_TRUE(game.Ready());
    auto* sprite = new GameSprite(game.Image("game_images/info/free_coin"));
    sprite->width = 12;
    sprite->height = 4.8f;
    BlinkEffect blink(sprite, 1.5f);
    blink.DoBlink(0);
    const int tag = blink.blinkTag;
    blink.DoBlink(0);  // a second start while pulsing changes nothing
    EXPECT_EQ(blink.blinkTag, tag);
    GAME_CONTEXT->paused = true;  // it pulses on in a paused game
    int pulses = 0;
    float previous = 1;
    for (int frame = 0; frame < 270; ++frame) {
        game.Frames();
        if (blink.scale < previous) ++pulses;  // a new pulse starts from 1 again
        previous = blink.scale;
        if (frame == 30) {
            EXPECT_FLOAT_EQ(blink.scale, 1.5f);
        }
    }
    GAME_CONTEXT->paused = false;
    EXPECT_EQ(pulses, 2);  // after the first: at ticks 90 and 180
    blink.StopBlink();
    EXPECT_FALSE(blink.IsBlinking());
    EXPECT_FLOAT_EQ(sprite->width, 12);
    EXPECT_FLOAT_EQ(sprite->height, 4.8f);
    blink.StopBlink();  // idle: nothing
    EXPECT_FALSE(blink.IsBlinking());
}

TEST(BlinkEffect, ToItsOwnSizeDrawsOnlyTheSpriteAtItsSize) {
    WidgetGame game;
    ASSERT_TRUE(game.Ready());
    GameImage* image = game.Image("game_images/info/free_coin");
    auto* sprite = new GameSprite(image);
    BlinkEffect blink(sprite, 1);
    game.screen->draw = [&](GameGraphic* g) { blink.Draw(g); };
    blink.DoBlink(0);
    for (int frame = 0; frame < 40; ++frame) {
        game.Frames();
        ASSERT_EQ(game.DrawsOf(image).size(), 1u) << frame;  // no ghost
        EXPECT_TRUE(std::isfinite(sprite->width) && std::isfinite(sprite->height));
        EXPECT_FLOAT_EQ(sprite->width, sprite->baseWidth);
    }
    game.screen->draw = nullptr;
}

}  // namespace
